#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/clips/Clip.hpp"
#include "engine/anim/clips/ClipTrigger.hpp"

namespace engine {

// A quick shake from side to side, a "no", played once each time the bool `parameter` turns on:
// a few swings along the object's `side` axis that die away to rest. The float `size` read at
// that moment scales how far it swings (1 the whole `distance`, 0 not at all).
class ShakeClip : public Clip {
public:
    std::unique_ptr<Clip> Clone() const override { return std::make_unique<ShakeClip>(*this); }
    bool Binds(const Animator& animator) const override;
    void Evaluate(const Animator& animator, float dt, ClipOffset& offset) override;
    void Reset() override;
    bool playing() const { return trigger_.playing(); }

    std::string parameter = "Shake";
    std::string size = "ShakeSize";
    // One of the object's own axes.
    glm::vec3 side{1.0f, 0.0f, 0.0f};
    float duration = 0.32f;
    // In the object's local units.
    float distance = 0.2f;
    int swings = 3;

private:
    ClipTrigger trigger_;
    float reach_ = 0.0f;
};

}  // namespace engine
