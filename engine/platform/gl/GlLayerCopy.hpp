#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlProgram.hpp"

namespace engine {

// Copies a kept layer's colour texture into the framebuffer being drawn, pixel for pixel or
// stretched over it: one triangle over the whole viewport, its corners made from the vertex
// index, so only the scissor (when on) limits it. Leaves blending, the depth test and culling off
// and no texture bound.
class GlLayerCopy {
public:
    static std::unique_ptr<GlLayerCopy> Create(GlStartedPrograms& programs, std::string& error);
    ~GlLayerCopy();
    GlLayerCopy(const GlLayerCopy&) = delete;
    GlLayerCopy& operator=(const GlLayerCopy&) = delete;

    // `target`: the framebuffer's size when the texture is smaller and stretched over it (it
    // must then filter linearly); zero to copy pixel for pixel.
    void Draw(unsigned texture, glm::ivec2 target = glm::ivec2(0)) const;

private:
    GlLayerCopy() = default;

    std::unique_ptr<GlProgram> program_;
    int layer_ = -1;
    int target_ = -1;
    unsigned vertices_ = 0;  // an empty vertex array
};

}  // namespace engine
