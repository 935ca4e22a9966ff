/*
 * Turns one progress value per frame into either a rocking rotation or a pair of hops, combined
 * into the shared offset; the variant is fixed when the trigger starts.
 */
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
    if (trigger_.Start(animator.GetBool(parameter))) {
        variant_ = animator.GetFloat(blend) < 0.5f ? Variant::Sway : Variant::Bounce;
    }
    // Runs on the starting frame too, so the first pose is at dt / duration, not at zero.
    std::optional<float> progress = trigger_.Step(dt, duration);
    if (!progress) {
        return;
    }
    float u = *progress;
    float wave = std::sin(glm::two_pi<float>() * u);
    if (variant_ == Variant::Sway) {
        offset.rotation =
            offset.rotation * glm::angleAxis(glm::radians(swayDegrees) * wave, facing);
        return;
    }
    // Folding one sine period gives two hops, with peaks at u = 0.25 and 0.75.
    float hop = std::abs(wave);
    offset.position += up * (bounceHeight * hop);
    // Squashed where the two hops meet, easing in and out so it never snaps at the ends.
    float envelope = std::sin(glm::pi<float>() * u);
    // At u = 0.5 hop is 0 and the envelope 1, so the full bounceSquash applies; at either peak it
    // is 0.
    offset.scale *= Squash(up, bounceSquash * envelope * envelope * std::pow(1.0f - hop, 3.0f));
}

void DanceClip::Reset() {
    trigger_.Reset();
    variant_ = Variant::Sway;
}

}  // namespace engine
