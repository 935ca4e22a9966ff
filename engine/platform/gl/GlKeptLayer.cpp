/*
 * Keeps a drawn picture in an offscreen framebuffer and copies it back on demand. Begin readies
 * the frame through Prepare, remembers the framebuffer bound at that moment and binds its own; End
 * binds the remembered one again and marks the picture as held. Both Copy forms read frame_
 * directly, so a successful Begin must come first.
 */
#include "engine/platform/gl/GlKeptLayer.hpp"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

std::unique_ptr<GlKeptLayer> GlKeptLayer::Create(std::string what, GlStartedPrograms& programs,
                                                 std::string& error) {
    std::unique_ptr<GlLayerCopy> copy = GlLayerCopy::Create(programs, error);
    if (!copy) {
        return nullptr;
    }
    return std::unique_ptr<GlKeptLayer>(new GlKeptLayer(std::move(what), std::move(copy)));
}

bool GlKeptLayer::Prepare(glm::ivec2 size) {
    if (frame_ && frame_->width() == size.x && frame_->height() == size.y) {
        return true;
    }
    holds_ = false;
    // Making the layer binds it, so the framebuffer to come back to is asked first.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    frame_.reset();
    std::string error;
    // Smooth for a copy stretched over a larger screen; a pixel-for-pixel copy fetches its texels
    // and is not filtered.
    frame_ = GlOffscreenFrame::Create(size.x, size.y, error, true);
    // Runs on failure too, so the caller's framebuffer is bound again either way.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    if (!frame_) {
        if (!failed_) {
            Log::Error("cannot keep the " + what_ + ": " + error);
        }
        failed_ = true;
        return false;
    }
    failed_ = false;
    return true;
}

bool GlKeptLayer::Begin(glm::ivec2 size) {
    // Cleared even when the size matches, so a Begin without its End leaves no half-drawn picture
    // that Holds would accept.
    holds_ = false;
    if (!Prepare(size)) {
        return false;
    }
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    target_ = static_cast<unsigned>(target);
    frame_->Bind();
    return true;
}

void GlKeptLayer::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    holds_ = true;
}

void GlKeptLayer::Copy() const {
    copy_->Draw(frame_->colorTexture());
}

void GlKeptLayer::Copy(const ScreenBox& box, glm::ivec2 screen) const {
    const glm::ivec4 scissor = box.Scissor(screen);
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
    // A 512x512 picture on a 1024x1024 screen passes the screen's size as target; equal sizes pass
    // zero.
    const bool stretched = frame_->width() != screen.x || frame_->height() != screen.y;
    copy_->Draw(frame_->colorTexture(), stretched ? screen : glm::ivec2(0));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
