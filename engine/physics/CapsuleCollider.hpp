#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"

namespace engine {

// A capsule in its object's local space: a cylinder of `radius` capped by two half spheres,
// `height` long from end to end along the `direction` axis (0 x, 1 y, 2 z). A height below twice
// the radius makes it a sphere.
class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

}  // namespace engine
