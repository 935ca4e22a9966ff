#pragma once
#include <glm/vec4.hpp>

namespace engine {
class Material;
}

// One colour of a ball skin made of whole materials: the ball's material and the bottom tint of
// a completed flask.
struct MaterialGroup {
    const engine::Material* material = nullptr;
    glm::vec4 color{1.0f};
};
