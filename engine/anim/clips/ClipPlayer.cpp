/*
 * Drives a set of clips from the Animator on the same object and writes one combined pose per
 * frame. Start finds the Animator, records which clips can bind and subscribes to its rebind
 * event. Update then lets each bound clip add to a single offset, which the pose turns into
 * transform values. Stop is the shared way out, reached from a missing or disabled Animator, a
 * rebind, or this component being disabled.
 */
#include "engine/anim/clips/ClipPlayer.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipOffset.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

ClipPlayer::ClipPlayer(const ClipPlayer& other) : Cloneable(other) {
    clips_.reserve(other.clips_.size());
    for (const auto& clip : other.clips_) {
        clips_.push_back(clip->Clone());
    }
}

void ClipPlayer::Start() {
    // Bound here rather than at creation, so the Animator may be added after the player.
    Animator* animator = gameObject()->GetComponent<Animator>();
    if (!animator) {
        Log::Warning("ClipPlayer on " + gameObject()->name() + " has no Animator to follow");
        // Leaving animator_ unset sends Update down its Stop branch, before bound_ is indexed.
        return;
    }
    animator_ = animator;
    bound_.clear();
    for (const auto& clip : clips_) {
        bound_.push_back(clip->Binds(*animator));
        if (!bound_.back()) {
            // Said once here: the clip would otherwise silently never play.
            Log::Warning("ClipPlayer on " + gameObject()->name() +
                         ": the Animator lacks a parameter one of its clips reads");
        }
    }
    // The event may outlive this player, so the listener holds a weak reference and does nothing
    // once the player is gone.
    animator->onRebind.AddListener([self = Weak<ClipPlayer>(this)] {
        if (ClipPlayer* player = self.Get()) {
            player->Stop();
        }
    });
}

void ClipPlayer::Update() {
    Animator* animator = animator_.Get();
    if (!animator || !animator->enabled()) {
        Stop();
        return;
    }
    float dt = World::Current().time().deltaTime;
    ClipOffset offset;
    for (size_t i = 0; i < clips_.size(); ++i) {
        if (bound_[i]) {
            clips_[i]->Evaluate(*animator, dt, offset);
        }
    }
    ClipOffset rest;
    // An offset that no clip touched still holds its identity defaults exactly, so plain equality
    // detects it.
    bool atRest = offset.position == rest.position && offset.rotation == rest.rotation &&
                  offset.scale == rest.scale;
    if (!atRest) {
        World::Current().MarkFrameChanged();
    }
    if (atRest) {
        // Written back exactly rather than as rest plus a zero offset, which could round.
        pose_.Restore(*transform());
    } else {
        pose_.Apply(*transform(), offset);
    }
}

void ClipPlayer::OnDisable() {
    Stop();
}

void ClipPlayer::Stop() {
    for (const auto& clip : clips_) {
        clip->Reset();
    }
    if (transform()) {
        pose_.Restore(*transform());
    }
}

}  // namespace engine
