#include "engine/platform/gl/GlOffscreenFrame.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr int kWantedSamples = 4;

}  // namespace

std::unique_ptr<GlOffscreenFrame> GlOffscreenFrame::Create(int width, int height,
                                                           std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "cannot draw a " + std::to_string(width) + " x " + std::to_string(height) +
                " frame (the driver allows up to " + std::to_string(maxSize) + ")";
        return nullptr;
    }
    std::unique_ptr<GlOffscreenFrame> frame(new GlOffscreenFrame(width, height));
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int samples = std::min(kWantedSamples, static_cast<int>(maxSamples));
    if (samples > 1 && frame->Build(samples, error)) {
        return frame;
    }
    frame->Release();
    return frame->Build(0, error) ? std::move(frame) : nullptr;
}

bool GlOffscreenFrame::Build(int samples, std::string& error) {
    samples_ = samples;
    glGenFramebuffers(1, &drawFramebuffer_);
    glGenFramebuffers(1, &readFramebuffer_);
    glGenRenderbuffers(3, renderbuffers_);
    auto storage = [&](unsigned renderbuffer, GLenum format, int count) {
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width_, height_);
    };
    storage(renderbuffers_[0], GL_RGBA8, samples);
    storage(renderbuffers_[1], GL_DEPTH_COMPONENT24, samples);
    storage(renderbuffers_[2], GL_RGBA8, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[2]);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        error = "the driver cannot make a " + std::to_string(width_) + " x " +
                std::to_string(height_) + " offscreen framebuffer";
    }
    return complete;
}

void GlOffscreenFrame::Release() {
    glDeleteFramebuffers(1, &drawFramebuffer_);
    glDeleteFramebuffers(1, &readFramebuffer_);
    glDeleteRenderbuffers(3, renderbuffers_);
    drawFramebuffer_ = readFramebuffer_ = 0;
    std::memset(renderbuffers_, 0, sizeof(renderbuffers_));
}

GlOffscreenFrame::~GlOffscreenFrame() {
    Release();
}

void GlOffscreenFrame::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
}

void GlOffscreenFrame::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlOffscreenFrame::CopyTo(unsigned framebuffer, int cornerX, int cornerY) const {
    // A multisampled picture is resolved at its own place first: a resolving copy cannot move it.
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, cornerX, cornerY, cornerX + width_, cornerY + height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlOffscreenFrame::Read(std::vector<uint8_t>& rgba) const {
    Resolve();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // A screen shows no transparency, whatever the blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // GL reads bottom row first; pictures are stored top row first.
    for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
    Bind();
}

}  // namespace engine
