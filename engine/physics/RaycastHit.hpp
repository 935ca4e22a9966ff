#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Transform;

// What a ray cast hit: the collider, its object's transform, the world point where the ray
// entered it and the distance from the ray's origin to that point.
struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

}  // namespace engine
