#include "engine/anim/clips/PulseClip.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/clips/ClipOffset.hpp"

namespace engine {

void PulseClip::Evaluate(const Animator&, float dt, ClipOffset& offset) {
    float cycle = period + pause;
    if (period <= 0.0f || cycle <= 0.0f) {
        return;
    }
    time_ = std::fmod(time_ + dt, cycle);
    if (time_ >= period) {
        return;
    }
    // One smooth swell, 0 at both ends so every cycle starts and ends on the rest scale.
    float swell = std::sin(glm::pi<float>() * time_ / period);
    offset.scale *= 1.0f + amplitude * swell * swell;
}

}  // namespace engine
