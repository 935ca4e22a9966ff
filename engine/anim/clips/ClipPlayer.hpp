#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/clips/Clip.hpp"
#include "engine/anim/clips/ClipPose.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Animator;

// Plays the procedural clips behind the Animator on the same object. Every clip adds its offset
// and the player writes the object's pose once a frame, so clips that overlap (a dance that
// starts while a jump lands) blend instead of fighting over the transform. The clips play only
// while the Animator is enabled; when it is disabled or destroyed, when the object stops taking
// part, and on Animator::Rebind, the clips stop and the object is back in its rest pose.
class ClipPlayer : public Cloneable<ClipPlayer> {
public:
    ClipPlayer() = default;
    // The copy gets copies of the clips; it binds to the Animator of its own object.
    ClipPlayer(const ClipPlayer& other);

    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto clip = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = clip.get();
        clips_.push_back(std::move(clip));
        return raw;
    }
    const std::vector<std::unique_ptr<Clip>>& clips() const { return clips_; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Stop();

    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<bool> bound_;
    Weak<Animator> animator_;
    ClipPose pose_;
};

}  // namespace engine
