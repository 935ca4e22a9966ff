/*
 * Declares free functions that mirror the creating and killing calls of TweenManager, so that
 * calling code needs neither the manager nor the world headers. The returned Tween and Sequence
 * handles are the manager's own, and further settings are made through them.
 */
#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

// Declared only, since the functions below take these types by pointer; a caller that passes a
// derived pointer needs the full type for the conversion.
class Object;
class Transform;
class Image;
class RectTransform;

// Shorthands that create tweens in the current world's tween manager (see TweenManager).
namespace Tweens {
Tween Move(Transform* target, glm::vec3 to, float duration);
Tween MoveX(Transform* target, float to, float duration);
Tween MoveY(Transform* target, float to, float duration);
Tween MoveZ(Transform* target, float to, float duration);
Tween LocalMove(Transform* target, glm::vec3 to, float duration);
Tween LocalMoveX(Transform* target, float to, float duration);
Tween LocalMoveY(Transform* target, float to, float duration);
Tween LocalMoveZ(Transform* target, float to, float duration);
Tween Scale(Transform* target, glm::vec3 to, float duration);
// These defaults repeat those of TweenManager::PunchScale and have to be changed together with
// them.
Tween PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
// The types of `from` and `to` choose the overload, not the callback: Value(0, 1, ...) with a
// lambda taking float still runs the int version, and mixing 0 with 1.0f is ambiguous.
Tween Value(int from, int to, float duration, std::function<void(int)> onValue);
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
Tween Fill(Image* target, float to, float duration);
Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration);
Tween AnchorPosX(RectTransform* target, float to, float duration);
engine::Sequence Sequence();

int KillTarget(const Object* target, bool complete = false);
int KillTarget(const Transform* target, bool complete = false);
bool IsTweening(const Object* target);
bool IsTweening(const Transform* target);
void KillAll(bool complete = false);
}  // namespace Tweens

}  // namespace engine
