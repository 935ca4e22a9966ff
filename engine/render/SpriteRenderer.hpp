#pragma once
#include <glm/vec4.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

// Draws a sprite in the world, on a quad in its object's xy plane, tinted by a colour. Higher
// sorting orders draw later, over lower ones.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    // Sprites are authored in pixels; this many make one world unit of the quad.
    static constexpr float kPixelsPerUnit = 100.0f;

    const Sprite* sprite = nullptr;
    glm::vec4 color{1.0f};
    int sortingOrder = 0;
};

}  // namespace engine
