#pragma once
#include <glm/glm.hpp>

namespace engine {

// The scale factors of a body squashed by `amount` along its axis `up`: shorter along it, and
// half as much wider across, so it looks like it keeps its volume.
inline glm::vec3 Squash(glm::vec3 up, float amount) {
    glm::vec3 along = glm::abs(up);
    return glm::vec3(1.0f + amount * 0.5f) - along * (amount * 1.5f);
}

}  // namespace engine
