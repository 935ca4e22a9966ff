#include "engine/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/SphereCollider.hpp"

namespace engine {

namespace {

// Squared distance from a point to the segment a-b.
float DistanceToSegment2(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    glm::vec3 axis = b - a;
    float length2 = glm::dot(axis, axis);
    float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
    glm::vec3 offset = point - (a + axis * t);
    return glm::dot(offset, offset);
}

// Where a ray with a unit direction enters the side wall of the cylinder around a-b.
std::optional<float> IntersectWall(const Ray& ray, glm::vec3 a, glm::vec3 b, float radius) {
    glm::vec3 axis = b - a;
    float length2 = glm::dot(axis, axis);
    glm::vec3 offset = ray.origin - a;
    float axisDirection = glm::dot(axis, ray.direction);
    float axisOffset = glm::dot(axis, offset);
    float quadratic = length2 - axisDirection * axisDirection;
    if (length2 <= 0.0f || quadratic <= 1e-8f * length2) {
        return std::nullopt;  // along the axis the ray meets a cap first
    }
    float linear = length2 * glm::dot(ray.direction, offset) - axisOffset * axisDirection;
    float constant =
        length2 * glm::dot(offset, offset) - axisOffset * axisOffset - radius * radius * length2;
    float discriminant = linear * linear - quadratic * constant;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    float t = (-linear - std::sqrt(discriminant)) / quadratic;
    float along = axisOffset + t * axisDirection;
    if (t < 0.0f || along < 0.0f || along > length2) {
        return std::nullopt;
    }
    return t;
}

}  // namespace

std::optional<float> CapsuleCollider::IntersectLocal(const Ray& localRay) const {
    if (radius <= 0.0f) {
        return std::nullopt;
    }
    glm::vec3 axis{0.0f};
    axis[std::clamp(direction, 0, 2)] = std::max(0.0f, height * 0.5f - radius);
    glm::vec3 a = center - axis;
    glm::vec3 b = center + axis;
    if (DistanceToSegment2(localRay.origin, a, b) <= radius * radius) {
        return std::nullopt;
    }
    // From outside, the capsule is first entered through whichever of its parts is met first.
    std::optional<float> nearest = IntersectWall(localRay, a, b, radius);
    for (glm::vec3 end : {a, b}) {
        std::optional<float> t = SphereCollider::IntersectSphere(localRay, end, radius);
        if (t && (!nearest || *t < *nearest)) {
            nearest = t;
        }
    }
    return nearest;
}

}  // namespace engine
