#pragma once
#include <glm/vec4.hpp>

// One colour of a tinted ball skin: the ball and the bottom of a completed flask.
struct ColorGroup {
    glm::vec4 ballColor{1.0f};
    glm::vec4 flaskColor{1.0f};
};
