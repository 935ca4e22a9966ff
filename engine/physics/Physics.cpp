/*
 * Keeps the process-wide list of enabled colliders and casts rays against it. A cast takes the
 * world-space ray into the local space of each collider of the current world, lets the shape find
 * its own entry distance, and converts that back to world units to compare hits. Each collider
 * stores its own index in the list, which lets it leave without a search.
 */
#include "engine/physics/Physics.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

namespace {

// Below this a transform has collapsed an axis (a zero scale) and has no local space to cast in.
constexpr float kDegenerate = 1e-12f;

}  // namespace

std::vector<Collider*>& Physics::registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

void Physics::Register(Collider* collider) {
    if (collider->registryIndex_ >= 0) {
        return;
    }
    auto& colliders = registry();
    collider->registryIndex_ = static_cast<int>(colliders.size());
    colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) {
    if (collider->registryIndex_ < 0) {
        return;
    }
    auto& colliders = registry();
    auto index = static_cast<size_t>(collider->registryIndex_);
    // The last entry fills the gap, so removal takes constant time but changes the list's order.
    // The leaving collider may itself be the last one, so its index is reset after this move, not
    // before.
    colliders[index] = colliders.back();
    colliders[index]->registryIndex_ = static_cast<int>(index);
    colliders.pop_back();
    collider->registryIndex_ = -1;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return false;
    }
    glm::vec3 direction = ray.direction / length;
    const World* world = &World::Current();

    Collider* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (Collider* collider : registry()) {
        if (collider->world_ != world) {
            continue;
        }
        const glm::mat4& toWorld = collider->transform()->localToWorldMatrix();
        if (std::abs(glm::determinant(toWorld)) < kDegenerate) {
            continue;
        }
        glm::mat4 toLocal = glm::inverse(toWorld);
        glm::vec3 localOrigin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
        // The zero w leaves translation out, since a direction has no position.
        glm::vec3 localDirection = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
        // A local unit of length is 1/stretch world units along this ray.
        float stretch = glm::length(localDirection);
        std::optional<float> local =
            collider->IntersectLocal({localOrigin, localDirection / stretch});
        if (!local) {
            continue;
        }
        // With an object scaled by 2 along the ray, stretch is 0.5, so a local distance of 3 is 6
        // world units.
        float distance = *local / stretch;
        if (distance > maxDistance) {
            continue;
        }
        // The tie-break on instance ID keeps the result independent of list order, which removals
        // shuffle.
        if (!nearest || distance < nearestDistance ||
            (distance == nearestDistance && collider->GetInstanceID() < nearest->GetInstanceID())) {
            nearest = collider;
            nearestDistance = distance;
        }
    }
    if (!nearest) {
        return false;
    }
    hit.collider = nearest;
    hit.transform = nearest->transform();
    hit.distance = nearestDistance;
    hit.point = ray.origin + direction * nearestDistance;
    return true;
}

}  // namespace engine
