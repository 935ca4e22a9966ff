/*
 * Keeps a component's enabled flag and has the world recheck whether the component runs when that
 * flag really changes.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

// The copy starts unattached and not yet awoken, whatever state the original was in.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (gameObject_ && !IsDestroyed()) {
        World::Current().RefreshRunning(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
