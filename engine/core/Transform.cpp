/*
 * Stores a node's local position, rotation and scale and derives its world values through the
 * chain of parents. Setters change local values and call MarkDirty; localToWorldMatrix rebuilds
 * the cached matrix when it is next asked for. World-space setters first convert into the parent's
 * space. A link exists on both sides, as parent_ in the child and an entry in the parent's
 * children_, and the two must change together.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses to put a node under itself or its own descendant: the walks up the parents would
    // then never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) {
        return;
    }
    // A destroyed object is freed at the end of the frame together with its subtree: a living
    // child must not go with it, nor a dead one stay behind under a living parent.
    if (owner_->IsDestroyed() || (parent && parent->owner_->IsDestroyed())) {
        return;
    }
    // World values are read before the link changes, since they are computed through the old
    // parent.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPosition);
            // World rotation is parent times local, so the local part is the parent's inverse
            // times the world rotation.
            localRotation_ = glm::inverse(parent_->rotation()) * worldRotation;
            // Divides per axis: world scale 6 under a parent scale of 2 gives 3. A parent scale of
            // 0 cannot be undone, so that axis becomes 0.
            glm::vec3 parentScale = parent_->lossyScale();
            localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                                    parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                                    parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay, because the matrix was cached under the old parent.
    MarkDirty();
    // Under a new parent the object may have become active or inactive in the hierarchy.
    if (!owner_->isTemplate()) {
        World::Current().RefreshRunning(owner_);
    }
}

// Only unlinks; the cached matrix is left as it was, and SetParent marks it dirty afterwards.
void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after the removal: in A, B, C, moving A to 1 gives B, A, C.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    localRotation_ = rotation;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    // Undoes SetLocalEulerAngles: the rotation matrix is Ry * Rx * Rz, and m[column][row].
    glm::mat3 m = glm::mat3_cast(localRotation_);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 pairs below carry a factor cos x, which cancels out but nears zero at the poles;
    // the limit lies at about 89.7 degrees.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same axis: all of it goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // x comes back within -90 to 90, so 100 degrees about x alone reads as 80 with y and z each
    // turned by half a circle.
    return glm::degrees(glm::vec3(x, y, z));
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost turn applies first: z, then x, then y.
    SetLocalRotation(qy * qx * qz);
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    MarkDirty();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels, so under a turned,
    // unevenly scaled parent it only approximates the true world scale.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
        // The recursion refreshes dirty ancestors first and stops at the first clean one.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    // Refers to the cache itself, which a later rebuild overwrites; copy it to keep a value.
    return world_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    // Uses rotation alone, so scale and position have no effect and the length is kept.
    return rotation() * direction;
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    MarkDirty();
}

// Relies on localToWorldMatrix cleaning a parent before its child, so that no clean transform sits
// below a dirty one.
void Transform::MarkDirty() {
    // A dirty transform's descendants are dirty already, so the walk stops there.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

}  // namespace engine
