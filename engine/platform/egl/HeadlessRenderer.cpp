/*
 * Draws worlds into an offscreen frame through an EGL context the renderer owns, and hands the
 * pixels back or writes them as a PNG. Creation makes the context first and the GL renderer
 * second; the frame waits for the first draw, when the screen size is known. Drawing leaves its
 * outcome in a flag and an error text, which reading back and screenshots consult later.
 */
#include "engine/platform/egl/HeadlessRenderer.hpp"

#include <GLES3/gl3.h>

#include "engine/core/World.hpp"
#include "engine/platform/egl/EglContext.hpp"
#include "engine/platform/gl/GlOffscreenFrame.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/platform/gl/PngFile.hpp"

namespace engine {

HeadlessRenderer::HeadlessRenderer() = default;

// Also runs on a half-built object when Create fails, hence the null check. Members go in reverse
// order of declaration, so the context is destroyed last in any case.
HeadlessRenderer::~HeadlessRenderer() {
    // GL objects go while their context is still current.
    if (context_ && context_->MakeCurrent()) {
        frame_.reset();
        renderer_.reset();
    }
}

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(const std::string& assetsDir,
                                                           std::string& error,
                                                           std::optional<std::string> bakeOnlyFor) {
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<HeadlessRenderer> headless(new HeadlessRenderer());
    std::string problem;
    headless->context_ = EglContext::Create(problem);
    if (!headless->context_) {
        error = "headless rendering cannot start: " + problem;
        return nullptr;
    }
    GlRenderer::Groundwork groundwork;
    groundwork.bakeOnlyFor = std::move(bakeOnlyFor);
    headless->renderer_ = GlRenderer::Create(assetsDir, groundwork, problem);
    if (!headless->renderer_) {
        error = "headless rendering cannot start: " + problem;
        return nullptr;
    }
    headless->renderer_->SetTargetKeepsPixels(true);
    return headless;
}

void HeadlessRenderer::SetGradientSource(GradientSource source) {
    renderer_->SetGradientSource(std::move(source));
}

void HeadlessRenderer::Render(World& world) {
    const Screen& screen = world.screen();
    if (!context_->MakeCurrent()) {
        frameError_ = "the headless GL context was lost";
        return;
    }
    // The frame is kept while the size stays the same: going from 800x600 to 1024x768 replaces it,
    // and drawn_ turns false until the new one has been drawn into. After a failed creation frame_
    // is null, so the next call tries again.
    if (!frame_ || frame_->width() != screen.width || frame_->height() != screen.height) {
        frame_.reset();
        frame_ = GlOffscreenFrame::Create(screen.width, screen.height, frameError_);
        drawn_ = false;
        if (!frame_) {
            return;
        }
    }
    frame_->Bind();
    renderer_->Render(world);
    // Cleared only after a draw, so that a later Screenshot does not report an old failure.
    frameError_.clear();
    drawn_ = true;
}

void HeadlessRenderer::SetTargetKeepsPixels(bool keeps) {
    renderer_->SetTargetKeepsPixels(keeps);
}

void HeadlessRenderer::SetWorldPixelBudget(int pixels) {
    renderer_->SetWorldPixelBudget(pixels);
}

bool HeadlessRenderer::HasPendingWork(const World& world) const {
    return renderer_->HasPendingWork(world);
}

Renderer::FrameStats HeadlessRenderer::lastFrame() const {
    return renderer_->lastFrame();
}

void HeadlessRenderer::Finish() const {
    if (context_->MakeCurrent()) {
        glFinish();
    }
}

bool HeadlessRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // On failure the caller's buffer and sizes are left untouched.
    if (!drawn_ || !frame_ || !context_->MakeCurrent()) {
        return false;
    }
    frame_->Read(rgba);
    width = frame_->width();
    height = frame_->height();
    return true;
}

bool HeadlessRenderer::Screenshot(const std::string& pngPath, std::string& error) const {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    if (!ReadPixels(rgba, width, height)) {
        error = pngPath + ": " + (frameError_.empty() ? "no frame has been drawn" : frameError_);
        return false;
    }
    return PngFile::Write(pngPath, width, height, rgba, error);
}

bool HeadlessRenderer::SaveScreenshot(World& world, const std::string& pngPath,
                                      std::string& error) {
    // Render returns nothing: a refused size leaves drawn_ false and its reason in frameError_,
    // which Screenshot then reports after the path.
    Render(world);
    return Screenshot(pngPath, error);
}

const std::string& HeadlessRenderer::description() const {
    return context_->description();
}

}  // namespace engine
