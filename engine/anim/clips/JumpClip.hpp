#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/clips/Clip.hpp"
#include "engine/anim/clips/ClipTrigger.hpp"

namespace engine {

// A hop, played once each time the bool `parameter` turns on: the object rises along its `up`
// axis and falls back, then squashes as it lands. Its children ride along, so whatever they
// animate in the object's local space (balls tweened within a flask) composes with the hop.
class JumpClip : public Clip {
public:
    std::unique_ptr<Clip> Clone() const override { return std::make_unique<JumpClip>(*this); }
    bool Binds(const Animator& animator) const override;
    void Evaluate(const Animator& animator, float dt, ClipOffset& offset) override;
    void Reset() override;
    bool playing() const { return trigger_.playing(); }

    std::string parameter = "Jump";
    // One of the object's own axes.
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float duration = 0.35f;
    // In the object's local units.
    float height = 0.45f;
    // How much shorter the object gets at the deepest point of the landing.
    float squash = 0.15f;

private:
    ClipTrigger trigger_;
};

}  // namespace engine
