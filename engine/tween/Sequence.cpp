/*
 * Builds sequences by forwarding each call to the current world's tween manager, then returns a
 * copy of the handle so that calls can be chained. With no current world a call adds nothing, yet
 * the chain still works.
 */
#include "engine/tween/Sequence.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

Sequence Sequence::Append(Tween tween) const {
    if (World::HasCurrent()) {
        // The zero only fills the position argument; Insert alone passes one from its caller.
        World::Current().tweens().AddPart(*this, tween, TweenManager::Placement::Append, 0.0f);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) const {
    if (World::HasCurrent()) {
        World::Current().tweens().AddPart(*this, tween, TweenManager::Placement::Join, 0.0f);
    }
    return *this;
}

Sequence Sequence::Insert(float at, Tween tween) const {
    if (World::HasCurrent()) {
        World::Current().tweens().AddPart(*this, tween, TweenManager::Placement::Insert, at);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (World::HasCurrent()) {
        World::Current().tweens().AddInterval(*this, seconds);
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (World::HasCurrent()) {
        // Without a world the callback is dropped and never runs.
        World::Current().tweens().AddCallback(*this, std::move(callback));
    }
    return *this;
}

}  // namespace engine
