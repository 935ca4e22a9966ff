#pragma once
#include <memory>

namespace engine {

class Animator;
struct ClipOffset;

// One procedural animation behind an Animator: it reads the parameters each frame and, while it
// plays, adds its offset from the rest pose. A ClipPlayer owns its clips and writes the pose.
class Clip {
public:
    virtual ~Clip() = default;
    virtual std::unique_ptr<Clip> Clone() const = 0;

    // Whether the animator declares what the clip reads; a clip that cannot bind never plays.
    virtual bool Binds(const Animator& animator) const = 0;
    // Advances by dt seconds; adds this frame's offset to `offset` while the clip plays.
    virtual void Evaluate(const Animator& animator, float dt, ClipOffset& offset) = 0;
    // Stops at once and forgets what was seen of the parameters: the next frame starts afresh.
    virtual void Reset() = 0;
};

}  // namespace engine
