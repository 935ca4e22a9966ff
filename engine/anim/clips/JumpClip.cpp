#include "engine/anim/clips/JumpClip.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/anim/clips/ClipOffset.hpp"
#include "engine/anim/clips/Squash.hpp"

namespace engine {

namespace {
// The share of the clip spent in the air; the rest is the landing squash.
constexpr float kAirborne = 0.65f;
}  // namespace

bool JumpClip::Binds(const Animator& animator) const {
    return animator.HasParameter(parameter);
}

void JumpClip::Evaluate(const Animator& animator, float dt, ClipOffset& offset) {
    trigger_.Start(animator.GetBool(parameter));
    std::optional<float> progress = trigger_.Step(dt, duration);
    if (!progress) {
        return;
    }
    float u = *progress;
    if (u < kAirborne) {
        // A thrown body's parabola: up fast, slowest at the top, down fast. The scale stays at
        // rest while airborne, so whatever is attached mid-hop (confetti) keeps its own.
        float x = u / kAirborne;
        offset.position += up * (height * 4.0f * x * (1.0f - x));
        return;
    }
    float landing = std::sin(glm::pi<float>() * (u - kAirborne) / (1.0f - kAirborne));
    offset.scale *= Squash(up, squash * landing);
}

void JumpClip::Reset() {
    trigger_.Reset();
}

}  // namespace engine
