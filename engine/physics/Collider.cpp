/*
 * Lists a collider for ray casts, tagged with the world current at enabling, until it is disabled.
 */
#include "engine/physics/Collider.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/Physics.hpp"

namespace engine {

Collider::Collider(const Collider& other) : Component(other) {}

void Collider::OnEnable() {
    world_ = &World::Current();
    Physics::Register(this);
}

void Collider::OnDisable() {
    Physics::Unregister(this);
    world_ = nullptr;
}

}  // namespace engine
