#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A framebuffer of its own: a colour texture (which can be drawn from afterwards) and a depth
// buffer. Headless runs draw the screen into one and read it back; the renderer keeps the 3D
// layer in one. No multisampling: edges are smoothed by the shaders, at a quarter of the work.
class GlOffscreenFrame {
public:
    // Null with the reason when the driver cannot make a complete framebuffer of this size.
    // `smooth`: the colour is sampled with linear filtering, else pixel for pixel.
    static std::unique_ptr<GlOffscreenFrame> Create(int width, int height, std::string& error,
                                                    bool smooth = false);
    ~GlOffscreenFrame();
    GlOffscreenFrame(const GlOffscreenFrame&) = delete;
    GlOffscreenFrame& operator=(const GlOffscreenFrame&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned colorTexture() const { return texture_; }
    unsigned framebuffer() const { return framebuffer_; }

    // Makes this the framebuffer drawn into.
    void Bind() const;
    // The picture drawn so far, opaque RGBA8 rows top to bottom. Leaves this frame bound.
    void Read(std::vector<uint8_t>& rgba) const;
    // Copies the picture drawn so far, at its own size, into `framebuffer` with its lower-left
    // corner at `corner` (GL's pixels, from the bottom left). Leaves `framebuffer` bound.
    void CopyTo(unsigned framebuffer, int cornerX, int cornerY) const;

private:
    GlOffscreenFrame(int width, int height) : width_(width), height_(height) {}
    bool Build(bool smooth, std::string& error);

    int width_;
    int height_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine
