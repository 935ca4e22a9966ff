/*
 * Solves the quadratic for a ray meeting a sphere and returns the nearer root.
 */
#include "engine/physics/SphereCollider.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

std::optional<float> SphereCollider::IntersectLocal(const Ray& localRay) const {
    return IntersectSphere(localRay, center, radius);
}

std::optional<float> SphereCollider::IntersectSphere(const Ray& ray, glm::vec3 center,
                                                     float radius) {
    if (radius <= 0.0f) {
        return std::nullopt;
    }
    glm::vec3 offset = ray.origin - center;
    float outside = glm::dot(offset, offset) - radius * radius;
    if (outside <= 0.0f) {
        return std::nullopt;
    }
    // Negative while the ray heads towards the centre. From x = -3 along +x at a unit sphere at
    // zero, outside is 8, along is -3 and the discriminant is 1, giving 3 - 1 = 2.
    float along = glm::dot(offset, ray.direction);
    float discriminant = along * along - outside;
    if (along >= 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    return -along - std::sqrt(discriminant);
}

}  // namespace engine
