#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Sprite.hpp"

namespace engine {

// Draws a sprite's art into RGBA8 pixels on the CPU, once per sprite, so that the same picture
// comes out in a window, a browser and a headless screenshot. Edges are anti-aliased from
// distances to the shapes; transparent pixels keep the colour of the shape next to them, so
// filtering never darkens an outline.
class SpritePainter {
public:
    // The longest side of a painted picture, in texels: sharp at phone sizes, cheap to paint.
    static constexpr int kMaxSide = 512;

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // rows top to bottom
    };

    // The art of `sprite` at a resolution fitting its native size; empty for Shape::None (and for
    // a drawn sprite without its drawing).
    static Picture Paint(const Sprite& sprite);
};

}  // namespace engine
