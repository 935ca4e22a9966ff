/*
 * Keeps tweens in pooled records and moves them forward on each Update. Creation stores the end
 * values; Start reads the start values from the target when a tween first runs. Advance then has
 * GotoTime turn the clock into a round and a time within it, Evaluate shows that point and runs
 * callbacks, and Finish ends the tween. A sequence is a record that lists other records as parts
 * and drives them with its own playhead through Pass. Callbacks may kill tweens midway, so ended
 * records are first only marked and are recycled by Compact at the end of Update.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// The kind also decides what the target pointer is cast back to: Image for Fill, RectTransform for
// the two anchor kinds, GameObject for moves, scales and rotations. A new kind with another target
// type needs its own early return in both Start and Apply, before the GameObject cast.
enum class Kind {
    Move,
    LocalMove,
    MoveAxis,
    LocalMoveAxis,
    Scale,
    PunchScale,
    LocalRotate,
    IntValue,
    FloatValue,
    Fill,
    AnchorPos,
    AnchorPosX,
    Sequence,
    Callback,
};

}  // namespace

// State of one tween, sequence or part. Each record is allocated by itself, so a reference to it
// stays valid when a callback creates tweens and the record list grows.
struct TweenManager::Record {
    uint32_t generation = 1;
    bool alive = false;
    Kind kind = Kind::Callback;
    Weak<Object> target;  // empty for values, sequences and callbacks

    float duration = 0.0f;  // of one round; for a sequence the length of its timeline
    float delay = 0.0f;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    RotateMode rotateMode = RotateMode::Fast;
    int axis = 0;
    int vibrato = 10;
    float elasticity = 1.0f;

    // Kinds that drive a single number use only x. PunchScale keeps the punch amount in `to`, not
    // an end value, and LocalRotate keeps Euler degrees in both.
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    // RotateMode::Fast turns away from this rotation about a single axis; FastBeyond360 works from
    // the angles in `from`.
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int fromInt = 0;
    int toInt = 0;

    bool started = false;  // start values taken
    // Set on a part whose target is gone: it is passed over without its onComplete while the
    // sequence plays on.
    bool targetLost = false;
    int increment = 0;       // rounds added by an incremental sequence
    double elapsed = 0.0;    // clock of a top-level tween, delay included; double so that
                             // an endless spin keeps its precision for hours
    uint32_t sequence = 0;   // the sequence this is a part of
    float offset = 0.0f;     // as a part: where it begins on the sequence's timeline
    float length = 0.0f;     // as a part: its duration times its loops
    float partTime = -1.0f;  // as a part: last time evaluated in this round, -1 before it

    std::vector<uint32_t> parts;  // as a sequence: by offset, then order of adding
    float groupStart = 0.0f;      // where the part appended last begins; Join starts there
    int loop = 0;                 // as a sequence: the round and the playhead in it
    float position = 0.0f;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void(int)> onInt;
    std::function<void(float)> onFloat;
};

namespace {

// Rounds count from 0, so a yoyo runs back in rounds 1, 3, 5 and so on.
bool Backwards(LoopType type, int loop) {
    return type == LoopType::Yoyo && loop % 2 == 1;
}

// Local Euler angles in the order Transform::SetLocalEulerAngles applies them (z, x, then y).
glm::quat QuatFromEuler(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The inverse of QuatFromEuler, in degrees. For its y * x * z order m[2][1] is -sin(x); the clamp
// keeps rounding from pushing it out of the range of asin, which would give NaN.
glm::vec3 EulerFromQuat(glm::quat rotation) {
    glm::mat3 m = glm::mat3_cast(rotation);
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    // Close to x = 90 or -90 degrees (0.9999 is reached at about 89.2) y and z turn about the same
    // axis and cannot be told apart, so z becomes 0 and y takes the whole turn.
    if (std::abs(sinX) > 0.9999f) {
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
    if (p <= 0.0f || p >= 1.0f) {
        return 0.0f;
    }
    constexpr float kTwoPi = 6.28318530718f;
    float swings = static_cast<float>(std::max(1, vibrato));
    // A quarter of one swing: with vibrato 10 the first peak lies at p = 0.025, where the sine is
    // 1.
    float firstPeak = 1.0f / (4.0f * swings);
    float wave = std::sin(kTwoPi * swings * p);
    if (wave < 0.0f) {
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    // With vibrato 10 and elasticity 0.5, p = 0.075 gives a sine of -1, halved to -0.5, times
    // 0.925 / 0.975, so about -0.47.
    float envelope = p <= firstPeak ? 1.0f : (1.0f - p) / (1.0f - firstPeak);
    return wave * envelope;
}

// Angle in degrees after `rounds` whole rounds of `delta` plus a fraction of one: the whole
// rounds are reduced modulo 360 in double so an endless spin keeps its precision.
float Turned(float from, float delta, int rounds, float eased) {
    // From 10 with delta 100, 5 rounds and eased 0.5: 500 reduces to 140, and 10 + 140 + 50 is
    // 200, the same direction as the full 560. fmod keeps the sign of delta, so backward turns
    // work alike.
    double whole = std::fmod(static_cast<double>(delta) * rounds, 360.0);
    return static_cast<float>(from + whole + static_cast<double>(delta) * eased);
}

}  // namespace

TweenManager::TweenManager() {
    // Slot 0 is never handed out: index 0 means an empty handle, and sequence 0 means a tween that
    // is no part.
    records_.push_back(std::make_unique<Record>());
}

// Defined here because destroying the records needs the complete Record type.
TweenManager::~TweenManager() = default;

// --- storage ---------------------------------------------------------------------------------

TweenManager::Record* TweenManager::Find(Tween tween) const {
    if (tween.index_ == 0 || tween.index_ >= records_.size()) {
        return nullptr;
    }
    // Retire raises the generation, so an old handle does not find the tween that later reuses its
    // slot.
    Record* record = records_[tween.index_].get();
    return record->alive && record->generation == tween.generation_ ? record : nullptr;
}

// Asked after running callbacks, which may have killed the tween. The caller must take the
// generation before the callback runs.
bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    const Record& record = At(index);
    return record.alive && record.generation == generation;
}

Tween TweenManager::HandleOf(uint32_t index) const {
    return {index, At(index).generation};
}

// Reuses a freed slot if there is one; Release has already reset it, so only `alive` needs
// setting. Future parts also enter the running list here, as nothing yet tells them apart.
uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.push_back(std::make_unique<Record>());
    }
    At(index).alive = true;
    running_.push_back(index);
    return index;
}

// Ends a tween and its parts without clearing the records. The raised generation cuts off their
// handles at once, while callbacks and references still in use further up the call stack stay
// valid until Compact releases the slots.
void TweenManager::Retire(uint32_t index) {
    Record& record = At(index);
    if (!record.alive) {
        return;
    }
    record.alive = false;
    ++record.generation;
    for (uint32_t part : record.parts) {
        Retire(part);
    }
}

// Resets a retired record and its parts for reuse. The generation has to survive the reset, or old
// handles could match a new tween. The emptied parts vector is put back to keep its allocated
// memory.
void TweenManager::Release(uint32_t index) {
    Record& record = At(index);
    for (uint32_t part : record.parts) {
        Release(part);
    }
    uint32_t generation = record.generation;
    std::vector<uint32_t> parts = std::move(record.parts);
    parts.clear();
    record = Record{};
    record.generation = generation;
    record.parts = std::move(parts);
    free_.push_back(index);
}

void TweenManager::Compact() {
    // Parts are owned by their sequence and leave the list as soon as they are added.
    size_t kept = 0;
    for (uint32_t index : running_) {
        const Record& record = At(index);
        if (record.sequence != 0) {
            continue;
        }
        if (record.alive) {
            running_[kept++] = index;
        } else {
            dead_.push_back(index);
        }
    }
    running_.resize(kept);
    // Released only after the scan: Release sets a part's sequence back to 0, so a part still
    // ahead in the list would look like a dead tween of its own and be released twice.
    for (uint32_t index : dead_) {
        Release(index);
    }
    dead_.clear();
}

// --- frame -----------------------------------------------------------------------------------

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    updating_ = true;
    // Tweens created from a callback below wait for the next update.
    size_t count = running_.size();
    // By index, since a callback that creates a tween may reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = running_[i];
        Record& record = At(index);
        if (!record.alive || record.sequence != 0) {
            continue;
        }
        record.elapsed += record.unscaled ? unscaledDeltaTime : deltaTime;
        // Time past the delay is not lost: with a delay of 0.5 and the clock at 0.6, the tween
        // runs at 0.1.
        if (record.elapsed >= record.delay) {
            Advance(index, record.elapsed - static_cast<double>(record.delay));
        }
    }
    updating_ = false;
    Compact();
}

// Takes the start values from the current state of the target; false means the target is gone.
// Value tweens got theirs at creation, and the parts of a sequence are started one by one in Pass.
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
            r.from = glm::vec4(EulerFromQuat(r.fromRotation), 0);
            break;
        default:
            // Scale and PunchScale are the kinds left here; both measure from the current local
            // scale.
            r.from = glm::vec4(transform->localScale(), 0);
            break;
    }
    return true;
}

// Runs a top-level tween at `time` seconds past its delay. A lost target ends it without
// onComplete. If a callback has already ended it, nothing more is done, or a killed tween would
// still report completion.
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

TweenManager::Result TweenManager::GotoTime(uint32_t index, double time) {
    const Record& r = At(index);
    bool finite = r.loops >= 0;
    double duration = r.duration;
    // With duration 2 and 3 loops, time 5 is round 2 at 1.0; from 6 on it is the end of round 2,
    // not the start of another round.
    bool done = finite && time >= duration * r.loops;
    if (done) {
        return Evaluate(index, r.loops - 1, r.duration, true);
    }
    // Only an endless tween without duration gets here, as a finite one is done at time 0.
    // Evaluate takes zero length as full progress, and the division below is avoided.
    if (r.duration <= 0.0f) {
        return Evaluate(index, 0, 0.0f, false);
    }
    double loop = std::floor(time / duration);
    // The clamp catches rounding that would put the time slightly outside the round.
    double local = std::clamp(time - loop * duration, 0.0, duration);
    return Evaluate(index, static_cast<int>(loop), static_cast<float>(local), false);
}

// Shows the tween at one point and runs onUpdate. Killed tells the caller that a callback ended
// the tween and that it must not be finished again. A Callback record shows nothing here; its
// function runs from Pass.
TweenManager::Result TweenManager::Evaluate(uint32_t index, int loop, float local, bool done) {
    Record& r = At(index);
    uint32_t generation = r.generation;
    if (r.kind == Kind::Sequence) {
        if (!AdvanceSequence(index, loop, local)) {
            return Result::Killed;
        }
    } else if (r.kind != Kind::Callback) {
        float progress = r.duration > 0.0f ? local / r.duration : 1.0f;
        if (!Apply(r, loop, progress)) {
            return Result::TargetLost;
        }
        // Apply runs user code through onInt and onFloat, which may have killed the tween.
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
        // Mirrored before easing, so a yoyo retraces the same curve: a quarter of the way back
        // reads it at 0.75.
        progress = 1.0f - progress;
    }
    float eased = EaseValue(r.ease, progress);
    // Whole rounds already covered, from the tween's own incremental loops and from those of its
    // sequence. A value from 0 to 10 in incremental round 2 at eased 0.5 has s = 2.5 and reads 25.
    int rounds = r.increment + (r.loopType == LoopType::Incremental ? loop : 0);
    float s = static_cast<float>(rounds) + eased;
    if (r.kind == Kind::IntValue) {
        // In double, because a float cannot hold every int above 16777216. lround rounds halves
        // away from zero, so 2.5 becomes 3.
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
            // Read again on each call and changed in one component, so tweens on the other axes
            // can run at the same time.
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
            // Uses eased rather than s: rounds add nothing, and the punch is measured from the
            // start scale each time.
            transform->SetLocalScale(from + to * PunchOffset(eased, r.vibrato, r.elasticity));
            break;
        case Kind::LocalRotate:
            if (r.rotateMode == RotateMode::FastBeyond360) {
                // Each angle runs by itself, so a delta of -360 makes a full turn although both
                // ends look the same; at eased 0.25 it stands 90 degrees back from the start.
                glm::vec3 delta = to - from;
                transform->SetLocalEulerAngles({Turned(from.x, delta.x, rounds, eased),
                                                Turned(from.y, delta.y, rounds, eased),
                                                Turned(from.z, delta.z, rounds, eased)});
            } else if (s == 1.0f) {
                // Set directly, so the end does not carry the rounding of the axis and angle
                // below.
                transform->SetLocalRotation(QuatFromEuler(to));
            } else {
                // The turn that leads from the start to the end rotation when multiplied in front
                // of the start.
                glm::quat turn = QuatFromEuler(to) * glm::inverse(r.fromRotation);
                // q and -q are the same rotation, but a negative w stands for the long way round.
                // A 270 degree turn has w of about -0.71; negated, it becomes 90 degrees the other
                // way.
                if (turn.w < 0.0f) {
                    turn = -turn;
                }
                float angle = 2.0f * std::acos(std::clamp(turn.w, -1.0f, 1.0f));
                float sinHalf = std::sqrt(std::max(0.0f, 1.0f - turn.w * turn.w));
                // With next to no turn the axis is undefined and the division would blow up, so an
                // arbitrary axis stands in.
                glm::vec3 axis = sinHalf > 1e-6f ? glm::vec3(turn.x, turn.y, turn.z) / sinHalf
                                                 : glm::vec3(0, 0, 1);
                // Incremental rounds keep turning about the same axis: a 90 degree turn in round 2
                // at eased 0.5 stands at 225.
                float turned = glm::radians(Turned(0.0f, glm::degrees(angle), rounds, eased));
                transform->SetLocalRotation(glm::angleAxis(turned, axis) * r.fromRotation);
            }
            break;
        default:
            break;
    }
    return true;
}

// --- sequences -------------------------------------------------------------------------------

bool TweenManager::AdvanceSequence(uint32_t index, int loop, float local) {
    Record& s = At(index);
    uint32_t generation = s.generation;
    // Plays out every round left behind, so a long frame skips no part. A linear yoyo of length 1
    // going from 0.9 to 2.3 passes to 1, back to 0, then forwards to 0.3.
    while (s.loop < loop) {
        bool backwards = Backwards(s.loopType, s.loop);
        if (!Pass(index, backwards ? 0.0f : s.duration)) {
            return false;
        }
        if (s.loopType == LoopType::Restart) {
            Rewind(s);
        } else if (s.loopType == LoopType::Incremental) {
            // Parts keep the start values of their first run and are shifted by increment instead:
            // a move from 0 to 10 next runs from 10 to 20. With partTime at -1 they can be reached
            // and completed again.
            for (uint32_t part : s.parts) {
                ++At(part).increment;
                At(part).partTime = -1.0f;
            }
            s.position = 0.0f;
        }
        ++s.loop;
    }
    float progress = s.duration > 0.0f ? local / s.duration : 1.0f;
    if (Backwards(s.loopType, loop)) {
        progress = 1.0f - progress;
    }
    // The sequence's ease bends the playhead itself, on top of the eases of the parts.
    return Pass(index, s.duration * EaseValue(s.ease, progress)) && Alive(index, generation);
}

// Moves the playhead of a sequence. Forwards, parts are reached in timeline order, each taking
// its start values when first reached and finishing (OnComplete) when passed; backwards (yoyo)
// they are played in reverse order.
bool TweenManager::Pass(uint32_t index, float position) {
    Record& s = At(index);
    uint32_t generation = s.generation;
    // An unchanged position counts as forwards, so parts at offset 0 are reached while the
    // playhead is still at 0.
    bool forwards = position >= s.position;
    s.position = position;
    size_t count = s.parts.size();
    for (size_t n = 0; n < count; ++n) {
        uint32_t partIndex = s.parts[forwards ? n : count - 1 - n];
        Record& part = At(partIndex);
        // Parts are sorted by offset, so none of the later ones is reached either.
        if (forwards && position < part.offset) {
            break;
        }
        // Not reached yet, so going back has nothing to undo and must not start it.
        if (!forwards && part.partTime < 0.0f) {
            continue;
        }
        // A part at offset 1 with length 2 is at 1.5 when the playhead is at 2.5, and rests at 2
        // from 3 on.
        float time = std::clamp(position - part.offset, 0.0f, part.length);
        float previous = part.partTime;
        // A part resting at either end is not written again, which leaves its target to later
        // parts. A first visit has previous at -1 and goes through even at time 0.
        if (previous >= 0.0f && time == previous) {
            continue;
        }
        part.partTime = time;
        if (!part.targetLost) {
            if (!part.started && !Start(partIndex)) {
                part.targetLost = true;
            } else {
                // Finished is not acted on: a part lives as long as its sequence, since a later
                // round may play it again.
                Result result = GotoTime(partIndex, time);
                if (!Alive(index, generation)) {
                    return false;
                }
                part.targetLost = result == Result::TargetLost;
            }
        }
        // Fires as the end is crossed, not while resting on it. A zero-length part goes from -1 to
        // 0 and completes as soon as it is reached, which is how callbacks run.
        if (forwards && time >= part.length && previous < part.length && !part.targetLost &&
            part.onComplete) {
            part.onComplete();
            if (!Alive(index, generation)) {
                return false;
            }
        }
    }
    return true;
}

// Puts the parts back to their start values. It goes in reverse so that, where several parts drive
// one target, the earliest writes last: after 0 to 5 and 5 to 10, the second writes 5, then the
// first writes 0.
void TweenManager::Rewind(Record& sequence) {
    for (auto it = sequence.parts.rbegin(); it != sequence.parts.rend(); ++it) {
        Record& part = At(*it);
        if (part.partTime >= 0.0f && !part.targetLost && part.kind != Kind::Callback) {
            part.targetLost = !Apply(part, 0, 0.0f);
        }
        part.partTime = -1.0f;
    }
    sequence.position = 0.0f;
}

// --- killing ---------------------------------------------------------------------------------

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
    // A tween completed during its delay still needs start values: a punch, for one, ends on them.
    if (!r.started && !Start(index)) {
        Retire(index);
        return;
    }
    Result result;
    if (r.loops >= 0) {
        // The full running time counts as done in GotoTime, so this lands on the end of the last
        // round. For a sequence it moves the playhead through all remaining parts.
        result = GotoTime(index, static_cast<double>(r.duration) * r.loops);
    } else {
        // Without an end, completing finishes the round in progress.
        double time = std::max(0.0, r.elapsed - static_cast<double>(r.delay));
        // With duration 2, delay 1 and the clock at 6, time is 5 and round 2 is taken to its end.
        // In an odd round of a yoyo that end is the start value.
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
    // Retired before the callback, so inside it the handle already reads inactive and killing it
    // again does nothing.
    Retire(index);
    // The record is only reused after the update, so the callback may run where it is stored.
    if (At(index).onComplete) {
        At(index).onComplete();
    }
}

void TweenManager::KillAll(bool complete) {
    // Kill only marks records and removes nothing from the list. Tweens created by onComplete
    // callbacks lie past this count and survive.
    size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = running_[i];
        if (At(index).alive && At(index).sequence == 0) {
            Kill(index, complete);
        }
    }
}

// A sequence is on a target as soon as one of its parts is. Null handles belong to records without
// a target, such as value tweens, and match nothing.
bool TweenManager::OnTarget(const Record& record, const Object* target) const {
    Handle handle = target->handle();
    if (!record.target.handle().IsNull() && record.target.handle() == handle) {
        return true;
    }
    return std::any_of(record.parts.begin(), record.parts.end(), [&](uint32_t part) {
        return !At(part).target.handle().IsNull() && At(part).target.handle() == handle;
    });
}

// One part on the target is enough to kill its whole sequence, which counts as one.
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

// Moves, scales and rotations are recorded under the game object, so the search uses that. Fill
// and anchor tweens are recorded under their own Image or RectTransform and do not match it.
int TweenManager::KillTarget(const Transform* target, bool complete) {
    return KillTarget(target ? target->gameObject() : nullptr, complete);
}

// Includes tweens still waiting out their delay.
bool TweenManager::IsTweening(const Object* target) const {
    if (!target) {
        return false;
    }
    return std::any_of(running_.begin(), running_.end(), [&](uint32_t index) {
        const Record& record = At(index);
        return record.alive && record.sequence == 0 && OnTarget(record, target);
    });
}

bool TweenManager::IsTweening(const Transform* target) const {
    return IsTweening(target ? target->gameObject() : nullptr);
}

// A sequence counts once however many parts it has; delayed tweens count too.
int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](uint32_t index) {
        return At(index).alive && At(index).sequence == 0;
    }));
}

// --- creation --------------------------------------------------------------------------------

uint32_t TweenManager::CreateOn(Object* target, float duration) {
    // The caller must set the kind afterwards: a new record is a Callback, which writes to no
    // target.
    uint32_t index = Allocate();
    Record& r = At(index);
    r.target = target;
    r.duration = std::max(0.0f, duration);
    return index;
}

Tween TweenManager::CreateMove(Transform* target, glm::vec3 to, float duration, bool local,
                               int axis) {
    // The empty handle returned here makes chained setters do nothing, so callers need no check of
    // their own.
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
        // Start and Apply expect single numbers in x: MoveY to 5 passes (0, 5, 0) with axis 1, and
        // 5 is stored in x.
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
    // An amount added to the scale, not an end scale: from 1, a punch of 0.2 peaks at 1.2 and
    // returns to 1.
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
    // Kept as the degrees given, because a quaternion could not tell -360 from 0.
    r.to = glm::vec4(eulerDegrees, 0);
    r.rotateMode = mode;
    return HandleOf(index);
}

Tween TweenManager::Value(int from, int to, float duration, std::function<void(int)> onValue) {
    uint32_t index = CreateOn(nullptr, duration);
    Record& r = At(index);
    r.kind = Kind::IntValue;
    r.fromInt = from;
    r.toInt = to;
    // Apply calls onInt without checking, and calling an empty std::function throws, so an empty
    // one is replaced.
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
    Tween tween = AnchorPos(target, glm::vec2(to, 0), duration);
    // Null when AnchorPos refused the target; the empty handle is then passed on. With the kind
    // switched, Apply writes only x and the 0 given for y is ignored.
    if (Record* r = Find(tween)) {
        r->kind = Kind::AnchorPosX;
    }
    return tween;
}

Sequence TweenManager::CreateSequence() {
    uint32_t index = CreateOn(nullptr, 0.0f);
    At(index).kind = Kind::Sequence;
    // The parts carry their own curves; the timeline itself runs straight unless eased.
    At(index).ease = Ease::Linear;
    return Sequence(HandleOf(index));
}

// --- handles ---------------------------------------------------------------------------------

void TweenManager::SetEase(Tween tween, Ease ease) {
    // Allowed at any time, also on parts. The ease is read on each evaluation, so changing it
    // midway can make the value jump.
    if (Record* r = Find(tween)) {
        r->ease = ease;
    }
}

void TweenManager::SetDelay(Tween tween, float seconds) {
    Record* r = Find(tween);
    // Refused for parts because Place has already worked the delay into the offset, and likewise
    // the loops into the length.
    if (r && !r->started && r->sequence == 0) {
        r->delay = std::max(0.0f, seconds);
    }
}

void TweenManager::SetLoops(Tween tween, int count, LoopType type) {
    Record* r = Find(tween);
    if (r && !r->started && r->sequence == 0) {
        // Every negative count means endless, and 0 becomes 1.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
}

void TweenManager::SetOnUpdate(Tween tween, std::function<void()> callback) {
    if (Record* r = Find(tween)) {
        r->onUpdate = std::move(callback);
    }
}

void TweenManager::SetOnComplete(Tween tween, std::function<void()> callback) {
    if (Record* r = Find(tween)) {
        r->onComplete = std::move(callback);
    }
}

void TweenManager::SetUnscaled(Tween tween, bool unscaled) {
    if (Record* r = Find(tween)) {
        // Has no effect on a part, whose own clock does not run.
        r->unscaled = unscaled;
    }
}

void TweenManager::Kill(Tween tween, bool complete) {
    Record* r = Find(tween);
    // A part is left alone, since its sequence still lists it and retires it along with itself.
    if (r && r->sequence == 0) {
        Kill(tween.index_, complete);
    }
}

bool TweenManager::IsPlaying(Tween tween) const {
    const Record* r = Find(tween);
    if (!r) {
        return false;
    }
    if (r->sequence == 0) {
        return r->started;
    }
    // A part plays from when the playhead reaches it in this round until its full length is done.
    return At(r->sequence).started && r->partTime >= 0.0f && r->partTime < r->length;
}

bool TweenManager::CanTakeParts(const Record* sequence) const {
    if (!sequence || sequence->kind != Kind::Sequence) {
        return false;
    }
    // The clock check catches a sequence still in its delay, which has been updated but not
    // started.
    if (sequence->started || sequence->elapsed > 0.0) {
        Log::Warning("A sequence takes no new parts once it has started");
        return false;
    }
    return true;
}

void TweenManager::Place(uint32_t sequence, uint32_t part, float begin) {
    Record& s = At(sequence);
    Record& p = At(part);
    // From here on the update loop skips this tween and only its sequence drives it.
    p.sequence = sequence;
    // With begin 1, delay 0.5, duration 2 and 3 loops, the offset is 1.5 and the length 6, so the
    // sequence lasts at least 7.5.
    p.offset = begin + p.delay;
    p.length = p.duration * static_cast<float>(p.loops);
    s.duration = std::max(s.duration, p.offset + p.length);
    // upper_bound goes behind equal offsets, so parts that begin together run in the order they
    // were added.
    auto at =
        std::upper_bound(s.parts.begin(), s.parts.end(), p.offset,
                         [&](float offset, uint32_t other) { return offset < At(other).offset; });
    s.parts.insert(at, part);
}

void TweenManager::AddPart(Sequence sequence, Tween part, Placement placement, float at) {
    Record* s = Find(sequence);
    Record* p = Find(part);
    if (!p || !CanTakeParts(s)) {
        return;
    }
    if (p->kind == Kind::Sequence) {
        Log::Warning("A sequence cannot be a part of another sequence");
        return;
    }
    if (p->sequence != 0 || p->started || p->elapsed > 0.0) {
        Log::Warning("Only a tween that has not started and is in no sequence can join a sequence");
        return;
    }
    // The part's length has to be finite, as the end of the timeline is worked out from it.
    if (p->loops < 0) {
        Log::Warning("An endless tween plays once inside a sequence");
        p->loops = 1;
    }
    float begin = s->duration;
    if (placement == Placement::Join) {
        begin = s->groupStart;
    } else if (placement == Placement::Insert) {
        begin = std::max(0.0f, at);
    }
    // Stored without the part's own delay, so a tween joined to a delayed one begins together with
    // that delay.
    s->groupStart = begin;
    Place(sequence.index_, part.index_, begin);
}

void TweenManager::AddInterval(Sequence sequence, float seconds) {
    Record* s = Find(sequence);
    if (CanTakeParts(s)) {
        // groupStart stays, so a Join after an interval still goes with the last tween, while the
        // next Append begins after the gap.
        s->duration += std::max(0.0f, seconds);
    }
}

void TweenManager::AddCallback(Sequence sequence, std::function<void()> callback) {
    Record* s = Find(sequence);
    if (!CanTakeParts(s)) {
        return;
    }
    uint32_t index = Allocate();
    At(index).kind = Kind::Callback;
    // Stored as the onComplete of a part without length, which Pass calls when the playhead gets
    // there. groupStart is untouched, so a later Join goes with the tween before the callback.
    At(index).onComplete = std::move(callback);
    Place(sequence.index_, index, s->duration);
}

}  // namespace engine
