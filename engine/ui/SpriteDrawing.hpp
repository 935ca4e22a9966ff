#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/Texel.hpp"

namespace engine {

// A picture drawn by code instead of loaded from a file: the game's coins, gifts and badges. The
// renderer paints it once, texel by texel, at a resolution fitting the sprite's native size, so
// the same picture comes out in a window, a browser and a headless screenshot.
class SpriteDrawing {
public:
    virtual ~SpriteDrawing() = default;
    // Paints the texel at `p` (native pixels from the top-left corner) of a picture `size`
    // native pixels large.
    virtual void Paint(Texel& texel, glm::vec2 p, glm::vec2 size) const = 0;
};

}  // namespace engine
