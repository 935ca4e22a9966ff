#pragma once
// What the tween manager keeps of each tween, sequence and sequence callback; shared by the files
// that implement TweenManager, and by nothing else.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.hpp"
#include "engine/tween/TweenManager.hpp"

namespace engine {

namespace tweening {

// What a record animates.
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

// Whether round `loop` of a tween or sequence plays backwards.
inline bool Backwards(LoopType type, int loop) {
    return type == LoopType::Yoyo && loop % 2 == 1;
}

}  // namespace tweening

struct TweenManager::Record {
    uint32_t generation = 1;
    bool alive = false;
    tweening::Kind kind = tweening::Kind::Callback;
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

    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int fromInt = 0;
    int toInt = 0;

    bool started = false;  // start values taken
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

}  // namespace engine
