/*
 * Layers a temporary offset on a transform and can take it off again, remembering each write so
 * that the next call can tell its own output from a change made elsewhere.
 */
#include "engine/anim/clips/ClipPose.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

void ClipPose::AdoptOutsideChanges(const Transform& transform) {
    // With nothing applied the written values are stale, so all three channels are read afresh.
    if (!applied_ || transform.localPosition() != writtenPosition_) {
        restPosition_ = transform.localPosition();
    }
    if (!applied_ || transform.localRotation() != writtenRotation_) {
        restRotation_ = transform.localRotation();
    }
    if (!applied_ || transform.localScale() != writtenScale_) {
        restScale_ = transform.localScale();
    }
}

void ClipPose::Apply(Transform& transform, const ClipOffset& offset) {
    AdoptOutsideChanges(transform);
    // With a rest scale of 2 and no rest rotation, an offset of 0.3 moves the object 0.6.
    writtenPosition_ = restPosition_ + restRotation_ * (restScale_ * offset.position);
    writtenRotation_ = restRotation_ * offset.rotation;
    writtenScale_ = restScale_ * offset.scale;
    transform.SetLocalPosition(writtenPosition_);
    transform.SetLocalRotation(writtenRotation_);
    transform.SetLocalScale(writtenScale_);
    applied_ = true;
}

void ClipPose::Restore(Transform& transform) {
    if (!applied_) {
        return;
    }
    // Must precede the write-back, or a change made since the last Apply would be overwritten.
    AdoptOutsideChanges(transform);
    transform.SetLocalPosition(restPosition_);
    transform.SetLocalRotation(restRotation_);
    transform.SetLocalScale(restScale_);
    applied_ = false;
}

}  // namespace engine
