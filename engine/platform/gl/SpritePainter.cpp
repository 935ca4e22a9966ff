/*
 * Rasterizes a sprite's art texel by texel. Paint picks the picture's size, then hands the centre
 * of each texel, in the sprite's own units, to PaintTexel, which lays the colours over a fresh
 * Texel; Byte turns the result into 8-bit channels.
 */
#include "engine/platform/gl/SpritePainter.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/ui/PaintShapes.hpp"
#include "engine/ui/SpriteDrawing.hpp"
#include "engine/ui/Texel.hpp"

namespace engine {

namespace {

using Shape = Sprite::Shape;

void PaintTexel(Texel& t, glm::vec2 p, const Sprite& sprite) {
    const Sprite::Art& art = sprite.art;
    const glm::vec2 size = sprite.size;
    switch (art.shape) {
        case Shape::None:
            break;
        case Shape::Gradient:
            t.Over(paint::Blend(art.top, art.bottom, p.y, 0.0f, size.y), 1.0f);
            break;
        case Shape::Panel: {
            // The corners and border are cut where the panel is drawn, at its drawn size; the
            // texture is its face: the blend with a soft gloss across the upper half.
            t.Over(paint::Blend(art.top, art.bottom, p.y, 0.0f, size.y), 1.0f);
            // Full at the top edge and gone at half height: for a height of 100, y = 25 gives 0.5.
            float gloss = std::clamp(1.0f - p.y / (size.y * 0.5f), 0.0f, 1.0f);
            t.Over({1.0f, 1.0f, 1.0f, 0.14f}, gloss);
            break;
        }
        case Shape::Drawn:
            art.drawing->Paint(t, p, size);
            break;
    }
}

// Clamping first keeps the cast from wrapping; 0.5 becomes 128.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SpritePainter::Picture SpritePainter::Paint(const Sprite& sprite) {
    Picture picture;
    const Shape shape = sprite.art.shape;
    // These cases return a 0 x 0 picture. They also keep the division by the size below, and the
    // use of `drawing` in PaintTexel, from meeting zero or null.
    if (shape == Shape::None || (shape == Shape::Drawn && !sprite.art.drawing) ||
        sprite.size.x <= 0.0f || sprite.size.y <= 0.0f) {
        return picture;
    }
    // Blends only change from top to bottom: one column is enough.
    const bool column = shape == Shape::Gradient || shape == Shape::Panel;
    // Shrinks but never enlarges: 1024 x 256 gets 0.5 and becomes 512 x 128.
    const float scale =
        std::min(1.0f, static_cast<float>(kMaxSide) / std::max(sprite.size.x, sprite.size.y));
    // A thin side may round to 0 after scaling, so each side is kept to at least one texel.
    picture.width = column ? 1 : std::max(1, static_cast<int>(std::lround(sprite.size.x * scale)));
    picture.height = std::max(1, static_cast<int>(std::lround(sprite.size.y * scale)));
    picture.rgba.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) *
                        4);
    // The size of one texel in sprite units; for a single column, step.x is the sprite's whole
    // width.
    const glm::vec2 step = sprite.size / glm::vec2(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            Texel texel;
            // The wide step of a single column is left out, as it would stretch the edge softening
            // over the sprite's width.
            texel.aa = std::max(step.x * (column ? 0.0f : 1.0f), step.y);
            // Half a texel is added to sample at centres, not corners.
            glm::vec2 p = (glm::vec2(x, y) + 0.5f) * step;
            PaintTexel(texel, p, sprite);
            uint8_t* out =
                &picture.rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                               static_cast<size_t>(x)) *
                              4];
            out[0] = Byte(texel.rgb.r);
            out[1] = Byte(texel.rgb.g);
            out[2] = Byte(texel.rgb.b);
            out[3] = Byte(texel.alpha);
        }
    }
    return picture;
}

}  // namespace engine
