#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material shared with other renderers, overridden for this renderer by its
// property block. Assigning a material never copies it.
class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    const Mesh* mesh = nullptr;
    const Material* sharedMaterial = nullptr;

    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

private:
    MaterialPropertyBlock block_;
};

}  // namespace engine
