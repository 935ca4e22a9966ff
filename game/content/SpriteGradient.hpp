#pragma once
#include <glm/vec4.hpp>

// How to paint a generated picture until it has artwork: a vertical blend from top to bottom.
struct SpriteGradient {
    glm::vec4 top{1.0f};
    glm::vec4 bottom{1.0f};
};
