#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/platform/gl/GlLayerCopy.hpp"
#include "engine/platform/gl/GlOffscreenFrame.hpp"
#include "engine/platform/gl/ScreenBox.hpp"

namespace engine {

// A picture kept while what it was drawn from stays the same, so that frames copy it instead of
// drawing it again: the size of the screen (or smaller, stretched over it when copied), in a
// framebuffer of its own. The owner says when it
// is stale (Forget) and draws it anew between Begin and End; a new screen size makes it stale by
// itself. When the driver cannot make one, that is said once (until one can be made again) and
// the owner draws without it.
class GlKeptLayer {
public:
    // `what` names the layer in that message.
    static std::unique_ptr<GlKeptLayer> Create(std::string what, GlStartedPrograms& programs,
                                               std::string& error);

    // It holds a picture of a screen of `size` that is still true.
    bool Holds(glm::ivec2 size) const {
        return holds_ && frame_ && frame_->width() == size.x && frame_->height() == size.y;
    }
    // What it was drawn from changed.
    void Forget() { holds_ = false; }
    // Makes the layer at `size` ahead of its first Begin, holding no picture yet, and leaves the
    // bound framebuffer as it was; false when the driver cannot make it. Making one waits for
    // the GPU to finish what it was given (the driver checks the framebuffer), so a start makes
    // it before it draws anything.
    bool Prepare(glm::ivec2 size);
    // Binds the layer, made anew at `size` when it is not that size, to be drawn into; false
    // when the driver cannot make it, with the framebuffer bound before bound again.
    bool Begin(glm::ivec2 size);
    // What was drawn since Begin is its picture; binds the framebuffer bound before Begin.
    void End();

    // Copies the picture into the bound framebuffer: pixel for pixel over the whole viewport, or
    // only the pixels under `box` on a screen of `screen` pixels (the scissor test is left off),
    // stretched over it with linear filtering when the picture is smaller than the screen. See
    // GlLayerCopy for the state it leaves.
    void Copy() const;
    void Copy(const ScreenBox& box, glm::ivec2 screen) const;

private:
    GlKeptLayer(std::string what, std::unique_ptr<GlLayerCopy> copy)
        : what_(std::move(what)), copy_(std::move(copy)) {}

    std::string what_;
    std::unique_ptr<GlLayerCopy> copy_;
    std::unique_ptr<GlOffscreenFrame> frame_;
    bool holds_ = false;
    bool failed_ = false;  // said once, until a layer can be made again
    unsigned target_ = 0;  // the framebuffer bound before Begin
};

}  // namespace engine
