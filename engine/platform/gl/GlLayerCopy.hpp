#pragma once
#include <memory>
#include <string>

#include "engine/platform/gl/GlProgram.hpp"

namespace engine {

// Copies a kept layer's colour texture pixel for pixel into the framebuffer being drawn: one
// triangle over the whole viewport, its corners made from the vertex index, so only the scissor
// (when on) limits it. Leaves blending, the depth test and culling off and no texture bound.
class GlLayerCopy {
public:
    static std::unique_ptr<GlLayerCopy> Create(std::string& error);
    ~GlLayerCopy();
    GlLayerCopy(const GlLayerCopy&) = delete;
    GlLayerCopy& operator=(const GlLayerCopy&) = delete;

    void Draw(unsigned texture) const;

private:
    GlLayerCopy() = default;

    std::unique_ptr<GlProgram> program_;
    int layer_ = -1;
    unsigned vertices_ = 0;  // an empty vertex array
};

}  // namespace engine
