#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.hpp"

namespace engine {

// How a looping tween starts its next round: from the beginning again, back and forth, or on
// from where the last round ended (a rotation to -360 keeps turning).
enum class LoopType { Restart, Yoyo, Incremental };

// Fast takes the shortest way to the end rotation; FastBeyond360 turns through the angles as
// given, so a tween to -360 about z turns a full turn.
enum class RotateMode { Fast, FastBeyond360 };

// A handle to a tween of the current world's tween manager: an index and a generation, cheap to
// copy and safe to keep once the tween is over. On a finished or killed tween every call does
// nothing and IsActive reads false.
//
// Delay and loops are fixed once the tween starts; a tween added to a sequence keeps the delay and
// loops it had when it was added and follows the sequence's clock. A tween inside a sequence
// cannot be killed or completed on its own (Kill does nothing there): kill the sequence.
class Tween {
public:
    Tween() = default;

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // count -1 loops without end.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    // Real time instead of scaled game time.
    Tween SetUpdateUnscaled(bool unscaled) const;

    // With complete, jumps to the end values (a sequence runs every remaining part in order)
    // and calls OnComplete; otherwise leaves everything where it is.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    bool IsActive() const;
    // Active and past its delay.
    bool IsPlaying() const;

    friend bool operator==(Tween, Tween) = default;

private:
    friend class TweenManager;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
