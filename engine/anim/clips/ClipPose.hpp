#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/clips/ClipOffset.hpp"

namespace engine {

class Transform;

// The rest pose of an animated transform. Clips move an object that other code also places (a
// layout moves a flask, a tween scales a button): whatever changed a channel since the pose last
// wrote it is taken as that channel's new rest, so a clip never undoes someone else's move, and
// when the clips are done the rest values are written back bit for bit.
class ClipPose {
public:
    // Writes rest + offset, the offset taken in the object's own local frame.
    void Apply(Transform& transform, const ClipOffset& offset);
    // Back to the rest pose; a no-op when nothing was applied.
    void Restore(Transform& transform);
    bool applied() const { return applied_; }

private:
    void AdoptOutsideChanges(const Transform& transform);

    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale_{1.0f};
    glm::vec3 writtenPosition_{0.0f};
    glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 writtenScale_{1.0f};
    bool applied_ = false;
};

}  // namespace engine
