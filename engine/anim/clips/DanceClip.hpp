#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/clips/Clip.hpp"
#include "engine/anim/clips/ClipTrigger.hpp"

namespace engine {

// A short dance, played once each time the bool `parameter` turns on. The float `blend` read at
// that moment picks the variant, so neighbours given 0 and 1 in turn move differently: below
// one half the object rocks side to side on its base (about its `facing` axis, the one towards
// the camera), from one half up it bounces twice along `up`, squashing between the hops.
class DanceClip : public Clip {
public:
    enum class Variant { Sway, Bounce };

    std::unique_ptr<Clip> Clone() const override { return std::make_unique<DanceClip>(*this); }
    bool Binds(const Animator& animator) const override;
    void Evaluate(const Animator& animator, float dt, ClipOffset& offset) override;
    void Reset() override;
    bool playing() const { return trigger_.playing(); }
    Variant variant() const { return variant_; }

    std::string parameter = "Dance";
    std::string blend = "Blend";
    // Two of the object's own axes.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 facing{0.0f, 0.0f, 1.0f};
    float duration = 0.6f;
    float swayDegrees = 12.0f;
    // In the object's local units.
    float bounceHeight = 0.3f;
    float bounceSquash = 0.12f;

private:
    ClipTrigger trigger_;
    Variant variant_ = Variant::Sway;
};

}  // namespace engine
