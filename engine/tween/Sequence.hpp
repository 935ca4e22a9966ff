#pragma once
#include <functional>

#include "engine/tween/Tween.hpp"

namespace engine {

// A tween made of tweens laid out on one timeline. Parts are added before the sequence starts
// (it starts on the first tween update after its creation); each part takes its start values
// when the sequence reaches it, so a part measures from wherever the parts before it left its
// target. Sequences do not nest.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence Append(Tween tween) const;
    // Together with the part added last by Append or Insert.
    Sequence Join(Tween tween) const;
    // At `at` seconds from the start of the sequence.
    Sequence Insert(float at, Tween tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;

private:
    friend class TweenManager;
    explicit Sequence(Tween tween) : Tween(tween) {}
};

}  // namespace engine
