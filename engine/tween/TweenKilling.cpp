// Killing tweens (at once, or completing them first) and asking what a target is tweened by.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace engine {

// Ends tweens early, either dropping them silently or first jumping to their end values and
// calling onComplete. The bulk calls walk the running list and skip dead records and parts, so a
// sequence is handled as one unit. Retiring only marks a record, and its slot stays in the list
// until Compact, which lets these loops run while callbacks kill other tweens.
void TweenManager::Kill(uint32_t index, bool complete) {
    Record& r = At(index);
    if (!r.alive) {
        return;
    }
    if (!complete) {
        Retire(index);
        return;
    }
    uint32_t generation = r.generation;
    // Completing a tween still in its delay needs its start values, since Apply blends from them.
    if (!r.started && !Start(index)) {
        Retire(index);
        return;
    }
    Result result;
    if (r.loops >= 0) {
        result = GotoTime(index, static_cast<double>(r.duration) * r.loops);
    } else {
        // Without an end, completing finishes the round in progress.
        double time = std::max(0.0, r.elapsed - static_cast<double>(r.delay));
        // With duration 1 and 2.3 seconds gone, this is round 2, evaluated at its end. Zero length
        // has no rounds to count.
        int loop = r.duration > 0.0f ? static_cast<int>(std::floor(time / r.duration)) : 0;
        result = Evaluate(index, loop, r.duration, true);
    }
    if (!Alive(index, generation)) {
        return;
    }
    if (result == Result::TargetLost) {
        Retire(index);
    } else {
        Finish(index);
    }
}

void TweenManager::Finish(uint32_t index) {
    // Retiring first means the callback sees this tween as gone: its handle is dead, and killing
    // the same target cannot complete it again.
    Retire(index);
    // The record is only reused after the update, so the callback may run where it is stored.
    if (At(index).onComplete) {
        At(index).onComplete();
    }
}

void TweenManager::KillAll(bool complete) {
    // The count is taken once, so tweens created by completion callbacks survive.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = running_[i];
        if (At(index).alive && At(index).sequence == 0) {
            Kill(index, complete);
        }
    }
}

bool TweenManager::OnTarget(const Record& record, const Object* target) const {
    Handle handle = target->handle();
    // Tweens without a target hold a null handle, which must not count as a match.
    if (!record.target.handle().IsNull() && record.target.handle() == handle) {
        return true;
    }
    // One level is enough, because AddPart refuses a sequence as a part.
    return std::any_of(record.parts.begin(), record.parts.end(), [&](uint32_t part) {
        return !At(part).target.handle().IsNull() && At(part).target.handle() == handle;
    });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) {
        return 0;
    }
    int killed = 0;
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = running_[i];
        const Record& record = At(index);
        if (record.alive && record.sequence == 0 && OnTarget(record, target)) {
            Kill(index, complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillTarget(const Transform* target, bool complete) {
    // Tweens on a transform are stored under its game object. Fill tweens are stored under the
    // image, so this does not look for them.
    return KillTarget(target ? target->gameObject() : nullptr, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) {
        return false;
    }
    return std::any_of(running_.begin(), running_.end(), [&](uint32_t index) {
        const Record& record = At(index);
        // A tween waiting out its delay counts here, though IsPlaying says false for it.
        return record.alive && record.sequence == 0 && OnTarget(record, target);
    });
}

bool TweenManager::IsTweening(const Transform* target) const {
    return IsTweening(target ? target->gameObject() : nullptr);
}

int TweenManager::ActiveCount() const {
    // The list's size would be too high, as killed tweens and newly added parts stay in it until
    // Compact.
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](uint32_t index) {
        return At(index).alive && At(index).sequence == 0;
    }));
}

}  // namespace engine
