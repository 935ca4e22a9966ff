#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"

namespace engine {

// A sphere in its object's local space (an ellipsoid when the object is scaled unevenly).
class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    std::optional<float> IntersectLocal(const Ray& localRay) const override;

    // Where a ray with a unit direction enters a sphere; none when it misses or starts inside.
    static std::optional<float> IntersectSphere(const Ray& ray, glm::vec3 center, float radius);
};

}  // namespace engine
