#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

class World;

// A shape that ray casts can hit, placed in the local space of its object and moved, rotated and
// scaled (non-uniformly too) with it. Only enabled colliders on active objects are hit.
class Collider : public Component {
public:
    Collider() = default;
    // A copy starts outside the ray-cast registry; it joins when it is enabled.
    Collider(const Collider& other);

    // Where a ray in this collider's local space, with a unit direction, enters the shape: the
    // distance along that ray, in local units. None when it misses or starts inside.
    virtual std::optional<float> IntersectLocal(const Ray& localRay) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    World* world_ = nullptr;  // the world whose ray casts see this collider, while enabled
    int registryIndex_ = -1;
};

}  // namespace engine
