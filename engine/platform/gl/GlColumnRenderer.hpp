#pragma once
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/Renderer.hpp"
#include "engine/render/ScreenColumn.hpp"

namespace engine {

class GlOffscreenFrame;

// Shows the game in a column of a window of another shape (ScreenColumn): the inner renderer
// draws the world's screen, the column's size, into a frame of its own, which is copied into the
// framebuffer bound when Render is called at the column's place; the bands beside it are cleared
// to one colour. A window whose shape fits is drawn into directly. A frame the inner renderer drew
// nothing new into is not copied again where the window keeps its pixels.
class GlColumnRenderer final : public Renderer {
public:
    GlColumnRenderer(std::unique_ptr<Renderer> inner, glm::vec4 bands);
    ~GlColumnRenderer() override;

    // The window's framebuffer size in pixels and the column in it.
    void SetWindow(glm::ivec2 window, const ScreenColumn& column);
    void SetGradientSource(GradientSource source) override;
    void Render(World& world) override;
    FrameStats lastFrame() const override { return stats_; }
    // Said of the window; the column's own frame always keeps its pixels.
    void SetTargetKeepsPixels(bool keeps) override;
    bool HasPendingWork(const World& world) const override { return inner_->HasPendingWork(world); }

private:
    std::unique_ptr<Renderer> inner_;
    glm::vec4 bands_;
    glm::ivec2 window_{0};
    ScreenColumn column_;
    std::unique_ptr<GlOffscreenFrame> frame_;
    bool windowKeepsPixels_ = false;
    // The window size the column was last copied into the window at; none after a direct frame.
    glm::ivec2 copiedInto_{0};
    FrameStats stats_;
};

}  // namespace engine
