// Playing a sequence: its rounds, and its playhead passing its parts in timeline order.
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

#include "engine/tween/TweenRecord.hpp"

namespace engine {

using tweening::Backwards;
using tweening::Kind;

// Plays each round before `loop` to its end, then sets the playhead for `local`, the time into
// round `loop`. A jump from round 0 to 2 thus still finishes rounds 0 and 1. Returns false once
// the sequence is no longer alive.
bool TweenManager::AdvanceSequence(uint32_t index, int loop, float local) {
    Record& s = At(index);
    uint32_t generation = s.generation;
    while (s.loop < loop) {
        bool backwards = Backwards(s.loopType, s.loop);
        if (!Pass(index, backwards ? 0.0f : s.duration)) {
            return false;
        }
        if (s.loopType == LoopType::Restart) {
            Rewind(s);
        } else if (s.loopType == LoopType::Incremental) {
            for (uint32_t part : s.parts) {
                ++At(part).increment;
                At(part).partTime = -1.0f;
            }
            s.position = 0.0f;
        }
        ++s.loop;
    }
    float progress = s.duration > 0.0f ? local / s.duration : 1.0f;
    // With a duration of 2, a `local` of 0.5 gives progress 0.25, or 0.75 in a backwards round; a
    // linear ease then puts the playhead at 0.5 or 1.5.
    if (Backwards(s.loopType, loop)) {
        progress = 1.0f - progress;
    }
    return Pass(index, s.duration * EaseValue(s.ease, progress)) && Alive(index, generation);
}

// Moves the playhead of a sequence. Forwards, parts are reached in timeline order, each taking
// its start values when first reached and finishing (OnComplete) when passed; backwards (yoyo)
// they are played in reverse order.
bool TweenManager::Pass(uint32_t index, float position) {
    Record& s = At(index);
    uint32_t generation = s.generation;
    // Read from the playhead, not the loop type, so an ease that swings back plays parts backwards
    // even within a forward round.
    bool forwards = position >= s.position;
    s.position = position;
    size_t count = s.parts.size();
    for (size_t n = 0; n < count; ++n) {
        uint32_t partIndex = s.parts[forwards ? n : count - 1 - n];
        Record& part = At(partIndex);
        if (forwards && position < part.offset) {
            break;
        }
        if (!forwards && part.partTime < 0.0f) {
            continue;
        }
        // A part at offset 1 with length 0.5 gets 0.2 at position 1.2 and 0.5 at position 3, so a
        // part jumped over still lands on its end.
        float time = std::clamp(position - part.offset, 0.0f, part.length);
        float previous = part.partTime;
        if (previous >= 0.0f && time == previous) {
            continue;
        }
        part.partTime = time;
        if (!part.targetLost) {
            if (!part.started && !Start(partIndex)) {
                part.targetLost = true;
            } else {
                Result result = GotoTime(partIndex, time);
                if (!Alive(index, generation)) {
                    return false;
                }
                part.targetLost = result == Result::TargetLost;
            }
        }
        // True only on the pass that reaches the end. The -1 of an unreached part lets one of
        // length 0 finish too.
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

// Goes from the last part to the first, so where several parts animate the same value, the
// earliest one's start value is applied last and stays.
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

}  // namespace engine
