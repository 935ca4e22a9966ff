/*
 * Forwards each call on a tween handle to the tween manager of the current world, which holds the
 * actual state. A handle has no pointer to a manager, so the manager is looked up again on every
 * call. The setters return the same handle, with or without a world, so that calls can be chained.
 */
#include "engine/tween/Tween.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

namespace {
// Handles outlive worlds in tests and at shutdown; without a world they do nothing.
TweenManager* Manager() {
    return World::HasCurrent() ? &World::Current().tweens() : nullptr;
}
}  // namespace

Tween Tween::SetEase(Ease ease) const {
    if (TweenManager* manager = Manager()) {
        manager->SetEase(*this, ease);
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (TweenManager* manager = Manager()) {
        manager->SetDelay(*this, seconds);
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (TweenManager* manager = Manager()) {
        manager->SetLoops(*this, count, type);
    }
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
    if (TweenManager* manager = Manager()) {
        manager->SetOnUpdate(*this, std::move(callback));
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (TweenManager* manager = Manager()) {
        manager->SetOnComplete(*this, std::move(callback));
    }
    return *this;
}

Tween Tween::SetUpdateUnscaled(bool unscaled) const {
    if (TweenManager* manager = Manager()) {
        manager->SetUnscaled(*this, unscaled);
    }
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenManager* manager = Manager()) {
        manager->Kill(*this, complete);
    }
}

bool Tween::IsActive() const {
    TweenManager* manager = Manager();
    // True from creation on, so also during the delay; IsPlaying turns true only once the tween
    // has started.
    return manager && manager->Find(*this);
}

bool Tween::IsPlaying() const {
    TweenManager* manager = Manager();
    return manager && manager->IsPlaying(*this);
}

}  // namespace engine
