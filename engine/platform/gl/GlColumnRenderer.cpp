/*
 * Chooses for each frame between drawing straight into the bound framebuffer and drawing into a
 * kept offscreen frame that is then copied to the column's place. SetWindow supplies the geometry
 * for that choice, and copiedInto_ remembers whether the window already holds a copy, so an
 * unchanged frame can be skipped.
 */
#include "engine/platform/gl/GlColumnRenderer.hpp"

#include <GLES3/gl3.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/gl/GlOffscreenFrame.hpp"

namespace engine {

GlColumnRenderer::GlColumnRenderer(std::unique_ptr<Renderer> inner, glm::vec4 bands)
    : inner_(std::move(inner)), bands_(bands) {}

GlColumnRenderer::~GlColumnRenderer() = default;

void GlColumnRenderer::SetWindow(glm::ivec2 window, const ScreenColumn& column) {
    window_ = window;
    column_ = column;
}

void GlColumnRenderer::SetTargetKeepsPixels(bool keeps) {
    windowKeepsPixels_ = keeps;
}

void GlColumnRenderer::SetGradientSource(GradientSource source) {
    inner_->SetGradientSource(std::move(source));
}

void GlColumnRenderer::Render(World& world) {
    GLint bound = 0;
    // Read first, because creating or binding the offscreen frame changes the binding.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const Screen& screen = world.screen();
    if (column_.size == window_ || screen.width != column_.size.x ||
        screen.height != column_.size.y) {
        inner_->SetTargetKeepsPixels(windowKeepsPixels_);
        inner_->Render(world);
        stats_ = inner_->lastFrame();
        // The window now holds a direct frame, so the next column frame must be copied even if
        // nothing new is drawn into it.
        copiedInto_ = glm::ivec2(0);
        return;
    }
    if (!frame_ || frame_->width() != screen.width || frame_->height() != screen.height) {
        frame_.reset();
        std::string error;
        frame_ = GlOffscreenFrame::Create(screen.width, screen.height, error);
        if (!frame_) {
            Log::Error("The game's column cannot be drawn: " + error);
            return;
        }
    }
    frame_->Bind();
    inner_->SetTargetKeepsPixels(true);
    inner_->Render(world);
    stats_ = inner_->lastFrame();
    if (stats_.drawCalls == 0 && windowKeepsPixels_ && copiedInto_ == window_) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        return;
    }
    copiedInto_ = window_;
    stats_.drawCalls += 1;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glViewport(0, 0, window_.x, window_.y);
    // A scissor left on by the inner renderer would cut off both the clear and the copy.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bands_.r, bands_.g, bands_.b, bands_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom; the column's origin is its top-left corner.
    frame_->CopyTo(static_cast<unsigned>(bound), column_.origin.x,
                   window_.y - column_.origin.y - column_.size.y);
}

}  // namespace engine
