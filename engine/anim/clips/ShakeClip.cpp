/*
 * Slides the object along `side` in a fading sine wave, started when a bool parameter turns on and
 * sized by a float one.
 */
#include "engine/anim/clips/ShakeClip.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipOffset.hpp"

namespace engine {

bool ShakeClip::Binds(const Animator& animator) const {
    return animator.HasParameter(parameter) && animator.HasParameter(size);
}

void ShakeClip::Evaluate(const Animator& animator, float dt, ClipOffset& offset) {
    if (trigger_.Start(animator.GetBool(parameter))) {
        // Read only on the starting frame, so later changes to the float leave a running shake
        // alone; 0.5 gives half of `distance`.
        reach_ = distance * std::clamp(animator.GetFloat(size), 0.0f, 1.0f);
    }
    std::optional<float> progress = trigger_.Step(dt, duration);
    if (!progress) {
        return;
    }
    // Whole swings, so the last one ends where the object rests.
    const float u = *progress;
    const float wave = std::sin(glm::two_pi<float>() * static_cast<float>(swings) * u);
    // The fade halves the reach by u = 0.5.
    offset.position += side * (reach_ * wave * (1.0f - u));
}

void ShakeClip::Reset() {
    trigger_.Reset();
    reach_ = 0.0f;
}

}  // namespace engine
