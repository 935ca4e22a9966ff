#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Object;
class Transform;
class Image;
class RectTransform;

// Owns, advances and kills every running tween of a world (World::tweens()); tweens are made
// through the current world's, Tweens(): `Tweens().Move(ball, to, 0.3f)`.
//
// A tween created during an update takes its first step on the next update. Start values are
// read when a tween actually starts: after its delay, and inside a sequence when the sequence
// reaches it. Targets are held by weak handle: a tween on a transform is on that transform's game
// object, a fill or anchored-position tween on its component, and a tween whose target is
// destroyed is dropped without a call. A sequence counts as on every target of its parts, so
// killing a target's tweens kills (and, with complete, finishes) the whole sequence: two
// animations never fight over one object.
//
// Storage is reused, so a steady state of tweens allocates nothing per frame.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    // Kills every tween on the target; returns how many (a sequence counts once).
    int KillTarget(const Object* target, bool complete = false);
    int KillTarget(const Transform* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    bool IsTweening(const Transform* target) const;
    // Tweens and sequences that are still alive (parts of sequences not counted).
    int ActiveCount() const;

    Tween Move(Transform* target, glm::vec3 to, float duration);
    Tween MoveX(Transform* target, float to, float duration);
    Tween MoveY(Transform* target, float to, float duration);
    Tween MoveZ(Transform* target, float to, float duration);
    Tween LocalMove(Transform* target, glm::vec3 to, float duration);
    Tween LocalMoveX(Transform* target, float to, float duration);
    Tween LocalMoveY(Transform* target, float to, float duration);
    Tween LocalMoveZ(Transform* target, float to, float duration);
    Tween Scale(Transform* target, glm::vec3 to, float duration);
    // The local scale goes out by `punch` and swings back to where it started, `vibrato` times,
    // each swing smaller; elasticity (0..1) is how far a swing overshoots the start.
    Tween PunchScale(Transform* target, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1.0f);
    // To local Euler angles in degrees.
    Tween LocalRotate(Transform* target, glm::vec3 eulerDegrees, float duration,
                      RotateMode mode = RotateMode::Fast);
    Tween Value(int from, int to, float duration, std::function<void(int)> onValue);
    Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    Tween Fill(Image* target, float to, float duration);
    Tween AnchorPos(RectTransform* target, glm::vec2 to, float duration);
    Tween AnchorPosX(RectTransform* target, float to, float duration);
    Sequence CreateSequence();

private:
    friend class Tween;
    friend class Sequence;
    struct Record;
    enum class Result { Running, Finished, TargetLost, Killed };

    Record* Find(Tween tween) const;
    Record& At(uint32_t index) const { return *records_[index]; }
    bool Alive(uint32_t index, uint32_t generation) const;
    Tween HandleOf(uint32_t index) const;
    uint32_t Allocate();
    uint32_t CreateOn(Object* target, float duration);
    Tween CreateMove(Transform* target, glm::vec3 to, float duration, bool local, int axis);
    void Retire(uint32_t index);
    void Release(uint32_t index);
    void Compact();
    bool OnTarget(const Record& record, const Object* target) const;

    bool Start(uint32_t index);
    void Advance(uint32_t index, double time);
    Result GotoTime(uint32_t index, double time);
    Result Evaluate(uint32_t index, int loop, float local, bool done);
    bool Apply(Record& record, int loop, float progress);
    bool AdvanceSequence(uint32_t index, int loop, float local);
    bool Pass(uint32_t index, float position);
    void Rewind(Record& sequence);
    void Kill(uint32_t index, bool complete);
    void Finish(uint32_t index);

    // What the handles do.
    void SetEase(Tween tween, Ease ease);
    void SetDelay(Tween tween, float seconds);
    void SetLoops(Tween tween, int count, LoopType type);
    void SetOnUpdate(Tween tween, std::function<void()> callback);
    void SetOnComplete(Tween tween, std::function<void()> callback);
    void SetUnscaled(Tween tween, bool unscaled);
    void Kill(Tween tween, bool complete);
    bool IsPlaying(Tween tween) const;
    enum class Placement { Append, Join, Insert };
    void AddPart(Sequence sequence, Tween part, Placement placement, float at);
    void AddInterval(Sequence sequence, float seconds);
    void AddCallback(Sequence sequence, std::function<void()> callback);
    bool CanTakeParts(const Record* sequence) const;
    void Place(uint32_t sequence, uint32_t part, float begin);

    std::vector<std::unique_ptr<Record>> records_;  // index 0 is the null handle
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;  // top-level tweens in creation order
    std::vector<uint32_t> dead_;     // scratch for Compact
    bool updating_ = false;
};

// The current world's tween manager.
TweenManager& Tweens();

}  // namespace engine
