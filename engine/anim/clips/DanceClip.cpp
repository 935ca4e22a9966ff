#include "engine/anim/clips/DanceClip.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipOffset.hpp"
#include "engine/anim/clips/Squash.hpp"

namespace engine {

bool DanceClip::Binds(const Animator& animator) const {
    return animator.HasParameter(parameter) && animator.HasParameter(blend);
}

void DanceClip::Evaluate(const Animator& animator, float dt, ClipOffset& offset) {
    bool on = animator.GetBool(parameter);
    if (on && !wasOn_) {
        playing_ = true;
        time_ = 0.0f;
        variant_ = animator.GetFloat(blend) < 0.5f ? Variant::Sway : Variant::Bounce;
    }
    wasOn_ = on;
    if (!playing_) {
        return;
    }
    time_ += dt;
    if (time_ >= duration) {
        playing_ = false;
        return;
    }
    float u = time_ / duration;
    float wave = std::sin(glm::two_pi<float>() * u);
    if (variant_ == Variant::Sway) {
        offset.rotation =
            offset.rotation * glm::angleAxis(glm::radians(swayDegrees) * wave, facing);
        return;
    }
    float hop = std::abs(wave);
    offset.position += up * (bounceHeight * hop);
    // Squashed where the two hops meet, easing in and out so it never snaps at the ends.
    float envelope = std::sin(glm::pi<float>() * u);
    offset.scale *= Squash(up, bounceSquash * envelope * envelope * std::pow(1.0f - hop, 3.0f));
}

void DanceClip::Reset() {
    wasOn_ = false;
    playing_ = false;
    variant_ = Variant::Sway;
    time_ = 0.0f;
}

}  // namespace engine
