// Making tweens and sequences: each factory fills in a new record.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenRecord.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

using tweening::Kind;

// Turns a request such as a move or a fill into a filled-in record and hands back a handle to it.
// The factories that need a target check it for null first, so such a call logs a warning and
// returns an empty handle without taking up a record. CreateOn then gets a live record from
// Allocate, which also enters it in the running list, and the factory adds the kind and end value.
// A target's start values are read later, in Start, so moving the object before then changes where
// the tween begins. Negative durations become zero.
uint32_t TweenManager::CreateOn(Object* target, float duration) {
    uint32_t index = Allocate();
    Record& r = At(index);
    r.target = target;
    r.duration = std::max(0.0f, duration);
    return index;
}

// Serves both whole-vector and single-axis moves: an axis of -1 moves all three components, while
// 0 to 2 picks x, y or z. The record is filed under the transform's game object, which is what
// Start casts the target back to and what KillTarget compares.
Tween TweenManager::CreateMove(Transform* target, glm::vec3 to, float duration, bool local,
                               int axis) {
    if (!target) {
        Log::Warning("A move tween was given no transform");
        return {};
    }
    uint32_t index = CreateOn(target->gameObject(), duration);
    Record& r = At(index);
    if (axis < 0) {
        r.kind = local ? Kind::LocalMove : Kind::Move;
        r.to = glm::vec4(to, 0);
    } else {
        r.kind = local ? Kind::LocalMoveAxis : Kind::MoveAxis;
        r.axis = axis;
        // The end value goes in x whichever axis moves, because Start and Apply use from.x and
        // to.x for these kinds. MoveY(t, 5, 1) arrives with axis 1 and to (0, 5, 0), so to.x
        // becomes 5.
        r.to.x = to[axis];
    }
    return HandleOf(index);
}

Tween TweenManager::Move(Transform* target, glm::vec3 to, float duration) {
    return CreateMove(target, to, duration, false, -1);
}
Tween TweenManager::MoveX(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(to, 0, 0), duration, false, 0);
}
Tween TweenManager::MoveY(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(0, to, 0), duration, false, 1);
}
Tween TweenManager::MoveZ(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(0, 0, to), duration, false, 2);
}
Tween TweenManager::LocalMove(Transform* target, glm::vec3 to, float duration) {
    return CreateMove(target, to, duration, true, -1);
}
Tween TweenManager::LocalMoveX(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(to, 0, 0), duration, true, 0);
}
Tween TweenManager::LocalMoveY(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(0, to, 0), duration, true, 1);
}
Tween TweenManager::LocalMoveZ(Transform* target, float to, float duration) {
    return CreateMove(target, glm::vec3(0, 0, to), duration, true, 2);
}

Tween TweenManager::Scale(Transform* target, glm::vec3 to, float duration) {
    if (!target) {
        Log::Warning("A scale tween was given no transform");
        return {};
    }
    uint32_t index = CreateOn(target->gameObject(), duration);
    At(index).kind = Kind::Scale;
    At(index).to = glm::vec4(to, 0);
    return HandleOf(index);
}

Tween TweenManager::PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato,
                               float elasticity) {
    if (!target) {
        Log::Warning("A punch tween was given no transform");
        return {};
    }
    uint32_t index = CreateOn(target->gameObject(), duration);
    Record& r = At(index);
    r.kind = Kind::PunchScale;
    // An offset from the starting scale, not an end value: a punch of 0.2 on a scale of 1 peaks at
    // 1.2 and ends at 1 again.
    r.to = glm::vec4(punch, 0);
    r.vibrato = vibrato;
    r.elasticity = elasticity;
    return HandleOf(index);
}

Tween TweenManager::LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration,
                                RotateMode mode) {
    if (!target) {
        Log::Warning("A rotation tween was given no transform");
        return {};
    }
    uint32_t index = CreateOn(target->gameObject(), duration);
    Record& r = At(index);
    r.kind = Kind::LocalRotate;
    r.to = glm::vec4(eulerDegrees, 0);
    r.rotateMode = mode;
    return HandleOf(index);
}

Tween TweenManager::Value(int from, int to, float duration, std::function<void(int)> onValue) {
    // With no target, this kind has to be settled in Start and Apply before they look one up, or
    // the tween would be dropped as having lost it.
    uint32_t index = CreateOn(nullptr, duration);
    Record& r = At(index);
    r.kind = Kind::IntValue;
    r.fromInt = from;
    r.toInt = to;
    // Apply calls onInt without testing it, and calling an empty std::function throws, so an empty
    // one is swapped for a function that does nothing.
    r.onInt = onValue ? std::move(onValue) : [](int) {};
    return HandleOf(index);
}

Tween TweenManager::Value(float from, float to, float duration,
                          std::function<void(float)> onValue) {
    uint32_t index = CreateOn(nullptr, duration);
    Record& r = At(index);
    r.kind = Kind::FloatValue;
    r.from.x = from;
    r.to.x = to;
    r.onFloat = onValue ? std::move(onValue) : [](float) {};
    return HandleOf(index);
}

Tween TweenManager::Fill(Image* target, float to, float duration) {
    if (!target) {
        Log::Warning("A fill tween was given no image");
        return {};
    }
    uint32_t index = CreateOn(target, duration);
    At(index).kind = Kind::Fill;
    At(index).to.x = to;
    return HandleOf(index);
}

Tween TweenManager::AnchorPos(RectTransform* target, glm::vec2 to, float duration) {
    if (!target) {
        Log::Warning("An anchored-position tween was given no rectangle");
        return {};
    }
    uint32_t index = CreateOn(target, duration);
    At(index).kind = Kind::AnchorPos;
    At(index).to = glm::vec4(to, 0, 0);
    return HandleOf(index);
}

Tween TweenManager::AnchorPosX(RectTransform* target, float to, float duration) {
    // The 0 for y is not applied, since Apply writes y for AnchorPos but not for AnchorPosX. Find
    // gives null for the empty handle of a missing target, which is then returned unchanged.
    Tween tween = AnchorPos(target, glm::vec2(to, 0), duration);
    if (Record* r = Find(tween)) {
        r->kind = Kind::AnchorPosX;
    }
    return tween;
}

Sequence TweenManager::CreateSequence() {
    // The length starts at zero and grows as Place and AddInterval extend the timeline.
    uint32_t index = CreateOn(nullptr, 0.0f);
    At(index).kind = Kind::Sequence;
    // The parts carry their own curves; the timeline itself runs straight unless eased.
    At(index).ease = Ease::Linear;
    return Sequence(HandleOf(index));
}

}  // namespace engine
