#pragma once
#include "engine/anim/clips/Clip.hpp"

namespace engine {

// A gentle attention pulse that repeats for as long as it plays: the object swells by
// `amplitude` and settles back once per `period`, then rests for `pause` seconds. Reads no
// parameter, so it plays whenever its Animator is enabled.
class PulseClip : public Clip {
public:
    std::unique_ptr<Clip> Clone() const override { return std::make_unique<PulseClip>(*this); }
    bool Binds(const Animator&) const override { return true; }
    void Evaluate(const Animator& animator, float dt, ClipOffset& offset) override;
    void Reset() override { time_ = 0.0f; }

    float amplitude = 0.08f;
    float period = 0.5f;
    float pause = 0.4f;

private:
    float time_ = 0.0f;
};

}  // namespace engine
