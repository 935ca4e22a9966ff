#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// One texture for the UI's pictures: the font, a block of white for plain colours, and every
// painted sprite that fits, side by side on shelves with gutters of their edge pixels, so that a
// screen of tiles, icons and captions is drawn in one batch instead of one per picture. Mipmaps
// go only as deep as the gutters keep neighbours apart.
class GlUiAtlas {
public:
    static constexpr int kSize = 2048;
    // Pixels of edge copied around each picture: enough for kMipLevels - 1 halvings.
    static constexpr int kGutter = 8;
    static constexpr int kMipLevels = 4;

    // Where a picture is, in the atlas's texture coordinates (v = 0 at its top row).
    struct Region {
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // A point of the picture's own 0..1 coordinates, in the atlas's.
        glm::vec2 At(glm::vec2 uv) const { return uvMin + uv * (uvMax - uvMin); }
    };

    GlUiAtlas();
    ~GlUiAtlas();
    GlUiAtlas(const GlUiAtlas&) = delete;
    GlUiAtlas& operator=(const GlUiAtlas&) = delete;

    unsigned id() const { return texture_; }
    // The middle of the white block: sampling there gives white at every mip level.
    glm::vec2 white() const { return white_; }
    // Copies an RGBA8 picture (rows top to bottom) in; nothing when it no longer fits.
    std::optional<Region> Place(int width, int height, const uint8_t* rgba);
    // Makes the mipmaps again if a picture came in since: once before drawing, not once a
    // picture, since a screen's first frame places dozens of them into the whole 2048 x 2048.
    void Prepare();

private:
    unsigned texture_ = 0;
    glm::vec2 white_{0.0f};
    // The shelf being filled: its top, its height so far, and how far along it is.
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int shelfEnd_ = 0;
    std::vector<uint8_t> scratch_;
    bool mipmapsStale_ = false;
};

}  // namespace engine
