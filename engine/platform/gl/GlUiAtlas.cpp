/*
 * Packs pictures into one square texture, left to right on shelves that are stacked downwards.
 * Each picture is copied with a border of its own edge pixels, so that filtering near its rim does
 * not pick up a neighbour. Placing a picture marks the mipmaps stale, and Prepare rebuilds them,
 * so it has to run between the last placement and drawing.
 */
#include "engine/platform/gl/GlUiAtlas.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

GlUiAtlas::GlUiAtlas() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexStorage2D(GL_TEXTURE_2D, kMipLevels, GL_RGBA8, kSize, kSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The first picture placed, so it lands in the corner: with gutters of 8 its middle is at
    // pixel 10, or 10 / 2048.
    const std::vector<uint8_t> white(4 * 4 * 4, 255);
    if (std::optional<Region> block = Place(4, 4, white.data())) {
        white_ = block->At(glm::vec2(0.5f));
    }
}

GlUiAtlas::~GlUiAtlas() {
    glDeleteTextures(1, &texture_);
}

void GlUiAtlas::Prepare() {
    if (!mipmapsStale_) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glGenerateMipmap(GL_TEXTURE_2D);
    mipmapsStale_ = false;
}

std::optional<GlUiAtlas::Region> GlUiAtlas::Place(int width, int height, const uint8_t* rgba) {
    // Whole blocks of the deepest mip level, so that every level halves every picture evenly.
    const int block = 1 << (kMipLevels - 1);
    // Rounds up to a multiple of 8: a width of 100 needs 116 with its gutters and takes 120.
    const int outerWidth = (width + 2 * kGutter + block - 1) / block * block;
    const int outerHeight = (height + 2 * kGutter + block - 1) / block * block;
    if (width <= 0 || height <= 0 || outerWidth > kSize) {
        return std::nullopt;
    }
    // The shelf is full, so a new one starts below its tallest picture. Room left on earlier
    // shelves is not used again.
    if (shelfEnd_ + outerWidth > kSize) {
        shelfTop_ += shelfHeight_;
        shelfHeight_ = 0;
        shelfEnd_ = 0;
    }
    if (shelfTop_ + outerHeight > kSize) {
        return std::nullopt;
    }
    // The picture with its edge pixels repeated into the gutter around it.
    scratch_.resize(static_cast<size_t>(outerWidth) * static_cast<size_t>(outerHeight) * 4);
    // Row by row: a font's picture is a megapixel, copied while the page waits.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t outerRowBytes = static_cast<size_t>(outerWidth) * 4;
    // The right gutter also takes up the rounding: for a width of 100 it is 120 - 100 - 8 = 12
    // pixels.
    const size_t rightGutter = static_cast<size_t>(outerWidth - width - kGutter);
    for (int y = 0; y < outerHeight; ++y) {
        // Clamping the row repeats the first row above the picture and the last one below it.
        const uint8_t* from =
            rgba + static_cast<size_t>(std::clamp(y - kGutter, 0, height - 1)) * rowBytes;
        uint8_t* to = scratch_.data() + static_cast<size_t>(y) * outerRowBytes;
        for (int x = 0; x < kGutter; ++x, to += 4) {
            std::copy_n(from, 4, to);
        }
        to = std::copy_n(from, rowBytes, to);
        for (size_t x = 0; x < rightGutter; ++x, to += 4) {
            std::copy_n(from + rowBytes - 4, 4, to);
        }
    }
    const glm::ivec2 corner(shelfEnd_, shelfTop_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, outerWidth, outerHeight, GL_RGBA,
                    GL_UNSIGNED_BYTE, scratch_.data());
    mipmapsStale_ = true;
    shelfEnd_ += outerWidth;
    shelfHeight_ = std::max(shelfHeight_, outerHeight);
    // The region leaves the gutter out: a picture placed at (24, 0) starts at pixel (32, 8).
    const glm::vec2 inside = glm::vec2(corner + kGutter);
    return Region{inside / static_cast<float>(kSize),
                  (inside + glm::vec2(width, height)) / static_cast<float>(kSize)};
}

}  // namespace engine
