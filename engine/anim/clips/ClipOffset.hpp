#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How far a clip moves its object from the rest pose this frame, in the object's own local
// frame: a move, a turn and a scale factor per axis. Offsets of several clips add up.
struct ClipOffset {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    void Combine(const ClipOffset& other) {
        position += other.position;
        rotation = rotation * other.rotation;
        scale *= other.scale;
    }
};

}  // namespace engine
