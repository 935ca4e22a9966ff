#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A framebuffer of its own to draw into when there is no window: multisampled where the
// driver allows (smooth edges in screenshots), resolved into a plain one to be read back.
class GlOffscreenFrame {
public:
    // Null with the reason when the driver cannot make a complete framebuffer of this size.
    static std::unique_ptr<GlOffscreenFrame> Create(int width, int height, std::string& error);
    ~GlOffscreenFrame();
    GlOffscreenFrame(const GlOffscreenFrame&) = delete;
    GlOffscreenFrame& operator=(const GlOffscreenFrame&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

    // Makes this the framebuffer drawn into.
    void Bind() const;
    // The picture drawn so far, opaque RGBA8 rows top to bottom.
    void Read(std::vector<uint8_t>& rgba) const;
    // Copies the picture drawn so far, at its own size, into `framebuffer` with its lower-left
    // corner at `corner` (GL's pixels, from the bottom left). Leaves `framebuffer` bound.
    void CopyTo(unsigned framebuffer, int cornerX, int cornerY) const;

private:
    GlOffscreenFrame(int width, int height) : width_(width), height_(height) {}
    bool Build(int samples, std::string& error);
    void Release();
    // Resolves the drawn picture into the plain framebuffer.
    void Resolve() const;

    int width_;
    int height_;
    int samples_ = 0;
    unsigned drawFramebuffer_ = 0;
    unsigned readFramebuffer_ = 0;
    unsigned renderbuffers_[3] = {0, 0, 0};  // drawn colour, depth, resolved colour
};

}  // namespace engine
