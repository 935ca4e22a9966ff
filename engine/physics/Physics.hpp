#pragma once
#include <limits>
#include <vector>

#include "engine/physics/RaycastHit.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

class Collider;

// Ray casts against the colliders of the current world.
//
// Colliders register themselves while they take part (between OnEnable and OnDisable), so a cast
// walks one flat list and allocates nothing. The list is the process's, each entry tagged with
// its world, because the engine has no physics scene of its own inside World.
class Physics {
public:
    // The nearest collider the ray enters within maxDistance (world units from the origin).
    // Colliders the ray starts inside are not hit. Equal distances go to the older collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static std::vector<Collider*>& registry();
};

}  // namespace engine
