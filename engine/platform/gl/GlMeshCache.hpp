#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/platform/gl/GlMesh.hpp"

namespace engine {

class Mesh;

// The generated shapes of the Mesh assets drawn so far, uploaded on first use and kept for the
// renderer's life; a recorded view names them by their place here.
class GlMeshCache {
public:
    uint32_t IndexOf(const Mesh& mesh);
    const GlMesh& operator[](uint32_t index) const { return *meshes_[index]; }

private:
    std::unordered_map<int, uint32_t> index_;  // by Mesh instance id
    std::vector<std::unique_ptr<GlMesh>> meshes_;
};

}  // namespace engine
