#pragma once
#include <glm/vec3.hpp>

#include "engine/physics/Collider.hpp"

namespace engine {

// A box in its object's local space.
class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    std::optional<float> IntersectLocal(const Ray& localRay) const override;
};

}  // namespace engine
