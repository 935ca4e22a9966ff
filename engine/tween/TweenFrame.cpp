// Advancing tweens a frame: taking start values, evaluating rounds and applying them to targets.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/tween/TweenRecord.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

using tweening::Backwards;
using tweening::Kind;

namespace {

// Local Euler angles in the order Transform::SetLocalEulerAngles applies them (z, x, then y).
glm::quat QuatFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Undoes QuatFromEuler by reading the angles from the matrix, where glm indexes the column first:
// m[2][1] is -sin(x), and the other two angles come from ratios in which cos(x) cancels out.
glm::vec3 EulerFromQuat(glm::quat rotation) {
    glm::mat3 m = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, where asin would give NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    if (std::abs(sinX) > 0.9999f) {
        // Near x = ±90 degrees cos(x) vanishes and y and z turn about the same axis, so z is set
        // to 0 and y takes the whole turn. Angles (90, 30, 10) come back as (90, 20, 0), the same
        // rotation.
        return glm::degrees(glm::vec3(x, std::atan2(-m[0][2], m[0][0]), 0.0f));
    }
    return glm::degrees(glm::vec3(x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])));
}

// std::lerp lands exactly on `to` at s == 1, so a finished tween sits exactly on its end value.
glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float s) {
    return {std::lerp(from.x, to.x, s), std::lerp(from.y, to.y, s), std::lerp(from.z, to.z, s)};
}

// The punch offset (in units of the punch) at eased progress p: out to 1 at the first peak, then
// swinging around 0 with a linearly fading amplitude; swings past the start are scaled by
// elasticity. Zero at both ends.
float PunchOffset(float p, int vibrato, float elasticity) {
    // An easing curve may overshoot 0..1, and the sine would go on swinging there.
    if (p <= 0.0f || p >= 1.0f) {
        return 0.0f;
    }
    constexpr float kTwoPi = 6.28318530718f;
    float swings = static_cast<float>(std::max(1, vibrato));
    // The first peak is a quarter of the first swing. With vibrato 10 it lies at p = 0.025, where
    // the offset is 1. At p = 0.075 the sine is -1, and with elasticity 0.5 the offset is -0.5 *
    // 0.925 / 0.975, about -0.47.
    float firstPeak = 1.0f / (4.0f * swings);
    float wave = std::sin(kTwoPi * swings * p);
    if (wave < 0.0f) {
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    float envelope = p <= firstPeak ? 1.0f : (1.0f - p) / (1.0f - firstPeak);
    return wave * envelope;
}

// Angle in degrees after `rounds` whole rounds of `delta` plus a fraction of one: the whole
// rounds are reduced modulo 360 in double so an endless spin keeps its precision.
float Turned(float from, float delta, int rounds, float eased) {
    double whole = std::fmod(static_cast<double>(delta) * rounds, 360.0);
    // From 10 with a delta of 90, 5 rounds and eased 0.5: 450 reduces to 90, so the result is 10 +
    // 90 + 45 = 145.
    return static_cast<float>(from + whole + static_cast<double>(delta) * eased);
}

}  // namespace

// Steps the top-level tweens in creation order. Each goes through Advance, which starts it if
// needed, then GotoTime, Evaluate and Apply.
void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    updating_ = true;
    // Tweens created from a callback below wait for the next update.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = running_[i];
        Record& record = At(index);
        // A callback earlier in this loop may have retired the record, and parts are driven by
        // their sequence, so stepping them here would advance them twice.
        if (!record.alive || record.sequence != 0) {
            continue;
        }
        record.elapsed += record.unscaled ? unscaledDeltaTime : deltaTime;
        if (record.elapsed >= record.delay) {
            // Time past the delay is carried over: with a delay of 0.5 and 0.52 elapsed, the tween
            // starts 0.02 seconds in.
            Advance(index, record.elapsed - static_cast<double>(record.delay));
        }
    }
    updating_ = false;
    // Has to come after the loop: it releases retired records for reuse, and until then their
    // indices and stored callbacks must stay valid.
    Compact();
}

// Reads the start values once, just before the first step. Returns false when the target is gone,
// and the caller then retires the tween.
bool TweenManager::Start(uint32_t index) {
    Record& r = At(index);
    r.started = true;
    if (r.kind == Kind::IntValue || r.kind == Kind::FloatValue || r.kind == Kind::Sequence ||
        r.kind == Kind::Callback) {
        return true;
    }
    Object* target = r.target.Get();
    if (!target) {
        return false;
    }
    if (r.kind == Kind::Fill) {
        r.from.x = static_cast<Image*>(target)->fillAmount;
        return true;
    }
    if (r.kind == Kind::AnchorPos || r.kind == Kind::AnchorPosX) {
        r.from = glm::vec4(static_cast<RectTransform*>(target)->anchoredPosition, 0, 0);
        return true;
    }
    Transform* transform = static_cast<GameObject*>(target)->transform();
    switch (r.kind) {
        case Kind::Move:
            r.from = glm::vec4(transform->position(), 0);
            break;
        case Kind::LocalMove:
            r.from = glm::vec4(transform->localPosition(), 0);
            break;
        case Kind::MoveAxis:
            r.from.x = transform->position()[r.axis];
            break;
        case Kind::LocalMoveAxis:
            r.from.x = transform->localPosition()[r.axis];
            break;
        case Kind::LocalRotate:
            r.fromRotation = transform->localRotation();
            // Both forms are kept because Apply turns from the quaternion in the Fast path and
            // from the angles, axis by axis, in FastBeyond360.
            r.from = glm::vec4(EulerFromQuat(r.fromRotation), 0);
            break;
        default:
            // Scale and PunchScale both begin from the local scale.
            r.from = glm::vec4(transform->localScale(), 0);
            break;
    }
    return true;
}

// Callbacks run inside GotoTime and may kill this very tween. The generation taken beforehand
// shows whether the index still names the same live tween afterwards, so it is not finished twice.
void TweenManager::Advance(uint32_t index, double time) {
    uint32_t generation = At(index).generation;
    if (!At(index).started && !Start(index)) {
        Retire(index);
        return;
    }
    Result result = GotoTime(index, time);
    if (!Alive(index, generation)) {
        return;
    }
    if (result == Result::TargetLost) {
        Retire(index);
    } else if (result == Result::Finished) {
        Finish(index);
    }
}

// Turns time since the delay into a round and a time within it. With duration 0.5 and 3 loops,
// time 1.2 gives round 2 at 0.2, while 1.7 is past the end at 1.5 and gives round 2 at its full
// 0.5, marked done.
TweenManager::Result TweenManager::GotoTime(uint32_t index, double time) {
    const Record& r = At(index);
    bool finite = r.loops >= 0;
    double duration = r.duration;
    bool done = finite && time >= duration * r.loops;
    if (done) {
        return Evaluate(index, r.loops - 1, r.duration, true);
    }
    // Reached by endless tweens alone, as a finite one of zero length is already done. It avoids
    // the division by zero below.
    if (r.duration <= 0.0f) {
        return Evaluate(index, 0, 0.0f, false);
    }
    double loop = std::floor(time / duration);
    double local = std::clamp(time - loop * duration, 0.0, duration);
    return Evaluate(index, static_cast<int>(loop), static_cast<float>(local), false);
}

// Applies the values first and calls onUpdate second, so the callback sees the new state. Each may
// run user code, so the record is checked for life after both.
TweenManager::Result TweenManager::Evaluate(uint32_t index, int loop, float local, bool done) {
    Record& r = At(index);
    uint32_t generation = r.generation;
    if (r.kind == Kind::Sequence) {
        if (!AdvanceSequence(index, loop, local)) {
            return Result::Killed;
        }
    } else if (r.kind != Kind::Callback) {
        // A tween of no length jumps straight to its end value.
        float progress = r.duration > 0.0f ? local / r.duration : 1.0f;
        if (!Apply(r, loop, progress)) {
            return Result::TargetLost;
        }
        if (!Alive(index, generation)) {
            return Result::Killed;
        }
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (!Alive(index, generation)) {
            return Result::Killed;
        }
    }
    return done ? Result::Finished : Result::Running;
}

bool TweenManager::Apply(Record& r, int loop, float progress) {
    if (Backwards(r.loopType, loop)) {
        // Flipping before easing makes the way back retrace the same curve in reverse.
        progress = 1.0f - progress;
    }
    float eased = EaseValue(r.ease, progress);
    int rounds = r.increment + (r.loopType == LoopType::Incremental ? loop : 0);
    // Whole rounds push s past 1 and the lerps extrapolate: from 0 to 10 in incremental round 2 at
    // eased 0.5, s is 2.5 and the value 25.
    float s = static_cast<float>(rounds) + eased;
    if (r.kind == Kind::IntValue) {
        // A double holds every 32-bit int exactly, which a float does not.
        double value = std::lerp(static_cast<double>(r.fromInt), static_cast<double>(r.toInt),
                                 static_cast<double>(s));
        r.onInt(static_cast<int>(std::lround(value)));
        return true;
    }
    if (r.kind == Kind::FloatValue) {
        r.onFloat(std::lerp(r.from.x, r.to.x, s));
        return true;
    }
    Object* target = r.target.Get();
    if (!target) {
        return false;
    }
    glm::vec3 from(r.from);
    glm::vec3 to(r.to);
    float scalar = std::lerp(r.from.x, r.to.x, s);
    if (r.kind == Kind::Fill) {
        static_cast<Image*>(target)->fillAmount = scalar;
        return true;
    }
    if (r.kind == Kind::AnchorPos || r.kind == Kind::AnchorPosX) {
        glm::vec2& position = static_cast<RectTransform*>(target)->anchoredPosition;
        position.x = scalar;
        if (r.kind == Kind::AnchorPos) {
            position.y = std::lerp(r.from.y, r.to.y, s);
        }
        return true;
    }
    Transform* transform = static_cast<GameObject*>(target)->transform();
    switch (r.kind) {
        case Kind::Move:
            transform->SetPosition(Lerp(from, to, s));
            break;
        case Kind::LocalMove:
            transform->SetLocalPosition(Lerp(from, to, s));
            break;
        case Kind::MoveAxis: {
            // The position is read afresh so that the other two axes keep whatever else has moved
            // them.
            glm::vec3 position = transform->position();
            position[r.axis] = scalar;
            transform->SetPosition(position);
            break;
        }
        case Kind::LocalMoveAxis: {
            glm::vec3 position = transform->localPosition();
            position[r.axis] = scalar;
            transform->SetLocalPosition(position);
            break;
        }
        case Kind::Scale:
            transform->SetLocalScale(Lerp(from, to, s));
            break;
        case Kind::PunchScale:
            // Takes eased, not s, so incremental rounds do not pile up.
            transform->SetLocalScale(from + to * PunchOffset(eased, r.vibrato, r.elasticity));
            break;
        case Kind::LocalRotate:
            if (r.rotateMode == RotateMode::FastBeyond360) {
                // Going angle by angle keeps full turns: 0 to 720 spins twice, whereas as
                // quaternions the two ends are the same rotation.
                glm::vec3 delta = to - from;
                transform->SetLocalEulerAngles({Turned(from.x, delta.x, rounds, eased),
                                                Turned(from.y, delta.y, rounds, eased),
                                                Turned(from.z, delta.z, rounds, eased)});
            } else if (s == 1.0f) {
                // Sets the end rotation directly, free of the rounding in the angle and axis steps
                // below.
                transform->SetLocalRotation(QuatFromEuler(to));
            } else {
                glm::quat turn = QuatFromEuler(to) * glm::inverse(r.fromRotation);
                // q and -q are the same rotation, and a positive w picks the turn of at most 180
                // degrees. A 270 degree turn has w of about -0.71 and becomes 90 degrees the other
                // way.
                if (turn.w < 0.0f) {
                    turn = -turn;
                }
                float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
                float sinHalf = std::sqrt(std::max(0.0f, 1.0f - turn.w * turn.w));
                // With almost no turn the axis is undefined and dividing would blow up. Any unit
                // axis serves, as the angle is near zero.
                glm::vec3 axis = sinHalf > 1e-6f ? glm::vec3(turn.x, turn.y, turn.z) / sinHalf
                                                 : glm::vec3(0, 0, 1);
                float turned = glm::radians(Turned(0.0f, glm::degrees(angle), rounds, eased));
                transform->SetLocalRotation(glm::angleAxis(turned, axis) * r.fromRotation);
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace engine
