/*
 * Lets callers create, query and kill tweens without holding a TweenManager. Each function hands
 * its arguments unchanged to the manager of the world that is current at the moment of the call
 * and gives back what the manager returns. Nothing is stored here, so once another world is
 * current, KillTarget, IsTweening and KillAll ask that world's manager and do not reach tweens
 * made through the earlier one.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine::Tweens {

namespace {
// Looked up afresh on each call: a cached reference would keep pointing at one world's manager
// after the current world changed.
TweenManager& Manager() {
    return World::Current().tweens();
}
}  // namespace

Tween Move(Transform* target, glm::vec3 to, float duration) {
    return Manager().Move(target, to, duration);
}
Tween MoveX(Transform* target, float to, float duration) {
    return Manager().MoveX(target, to, duration);
}
Tween MoveY(Transform* target, float to, float duration) {
    return Manager().MoveY(target, to, duration);
}
Tween MoveZ(Transform* target, float to, float duration) {
    return Manager().MoveZ(target, to, duration);
}
Tween LocalMove(Transform* target, glm::vec3 to, float duration) {
    return Manager().LocalMove(target, to, duration);
}
Tween LocalMoveX(Transform* target, float to, float duration) {
    return Manager().LocalMoveX(target, to, duration);
}
Tween LocalMoveY(Transform* target, float to, float duration) {
    return Manager().LocalMoveY(target, to, duration);
}
Tween LocalMoveZ(Transform* target, float to, float duration) {
    return Manager().LocalMoveZ(target, to, duration);
}
Tween Scale(Transform* target, glm::vec3 to, float duration) {
    return Manager().Scale(target, to, duration);
}
// Both optional arguments are always passed on, so the defaults in Tweens.hpp decide and the
// manager's own defaults play no part on this route.
Tween PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato,
                 float elasticity) {
    return Manager().PunchScale(target, punch, duration, vibrato, elasticity);
}
Tween LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    return Manager().LocalRotate(target, eulerDegrees, duration, mode);
}
// The callback arrives by value and is moved on, which spares a second copy of its captures.
Tween Value(int from, int to, float duration, std::function<void(int)> onValue) {
    return Manager().Value(from, to, duration, std::move(onValue));
}
Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Manager().Value(from, to, duration, std::move(onValue));
}
Tween Fill(Image* target, float to, float duration) {
    return Manager().Fill(target, to, duration);
}
Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration) {
    return Manager().AnchorPos(target, to, duration);
}
Tween AnchorPosX(RectTransform* target, float to, float duration) {
    return Manager().AnchorPosX(target, to, duration);
}
// The return type needs its namespace: inside Tweens the plain name Sequence finds this function,
// which hides the class.
engine::Sequence Sequence() {
    return Manager().CreateSequence();
}

int KillTarget(const Object* target, bool complete) {
    return Manager().KillTarget(target, complete);
}
// The static type of the pointer picks the overload, so a literal nullptr fits both and does not
// compile.
int KillTarget(const Transform* target, bool complete) {
    return Manager().KillTarget(target, complete);
}
bool IsTweening(const Object* target) {
    return Manager().IsTweening(target);
}
bool IsTweening(const Transform* target) {
    return Manager().IsTweening(target);
}
void KillAll(bool complete) {
    Manager().KillAll(complete);
}

}  // namespace engine::Tweens
