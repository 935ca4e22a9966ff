/*
 * Wraps a framebuffer with a colour texture and a depth buffer of one fixed size. Create checks
 * the size against the driver's limits and Build makes the GL objects; after that the frame is
 * bound for drawing, and its pixels are either copied into another framebuffer or read back into
 * memory. These calls change the framebuffer binding and do not restore it, so callers that need
 * the old one must save it.
 */
#include "engine/platform/gl/GlOffscreenFrame.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

std::unique_ptr<GlOffscreenFrame> GlOffscreenFrame::Create(int width, int height,
                                                           std::string& error, bool smooth) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // Colour is a texture and depth a renderbuffer, so the smaller of the two limits applies.
    maxSize = std::min(maxSize, maxTexture);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "cannot draw a " + std::to_string(width) + " x " + std::to_string(height) +
                " frame (the driver allows up to " + std::to_string(maxSize) + ")";
        return nullptr;
    }
    std::unique_ptr<GlOffscreenFrame> frame(new GlOffscreenFrame(width, height));
    // When Build fails, `frame` is still owned here and its destructor deletes whatever was made.
    return frame->Build(smooth, error) ? std::move(frame) : nullptr;
}

bool GlOffscreenFrame::Build(bool smooth, std::string& error) {
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // The storage has a single level, which is why the filters below must be ones that use no
    // mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width_, height_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the driver cannot make a " + std::to_string(width_) + " x " +
                std::to_string(height_) + " offscreen framebuffer";
        return false;
    }
    return true;
}

// GL ignores the name 0, so this also works for a frame that was only partly built.
GlOffscreenFrame::~GlOffscreenFrame() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &texture_);
}

void GlOffscreenFrame::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// The corner is the bottom-left one, in GL's upward-counting rows. Source and target rectangles
// have the same size, so pixels are copied without scaling.
void GlOffscreenFrame::CopyTo(unsigned framebuffer, int cornerX, int cornerY) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width_, height_, cornerX, cornerY, cornerX + width_, cornerY + height_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the target for both reading and drawing, so later draws do not land in this frame.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlOffscreenFrame::Read(std::vector<uint8_t>& rgba) const {
    Bind();
    const size_t row = static_cast<size_t>(width_) * 4;
    rgba.resize(row * static_cast<size_t>(height_));
    // Rows are written without padding, so row n starts at byte n * row, which the flip below
    // relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // A screen shows no transparency, whatever the blending left in the alpha channel.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    // GL reads bottom row first; pictures are stored top row first.
    for (size_t top = 0, bottom = static_cast<size_t>(height_) - 1; top < bottom; ++top, --bottom) {
        // With three rows, 0 and 2 change places and the middle one stays.
        std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(top * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         rgba.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    }
}

}  // namespace engine
