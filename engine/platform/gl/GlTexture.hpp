#pragma once
#include <cstdint>

namespace engine {

// An RGBA8 texture on the GPU, rows top to bottom as pictures are stored (v = 0 is the top),
// filtered linearly; with mipmaps it stays smooth when drawn smaller than it is.
class GlTexture {
public:
    GlTexture(int width, int height, const uint8_t* rgba, bool mipmaps);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned id_ = 0;
    int width_;
    int height_;
};

}  // namespace engine
