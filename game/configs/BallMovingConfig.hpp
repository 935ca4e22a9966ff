/*
 * Holds the tuning values for ball movement as public fields with defaults, which the asset loader
 * overwrites and the getters return by value.
 */
#pragma once
#include <glm/vec3.hpp>

#include "engine/tween/Ease.hpp"
#include "framework/ConfigAsset.hpp"

// How balls move: lift, carry, drop and the squash on landing.
class BallMovingConfig : public Zolvan::ConfigAsset {
public:
    using ConfigAsset::ConfigAsset;

    // The getters do no conversion, so the units and ranges are those of the fields below.
    float MoveTime() const { return moveTime; }
    float MoveYPos() const { return moveYPos; }
    bool Parallel() const { return parallel; }
    engine::Ease PopEase() const { return popEase; }
    engine::Ease PushEase() const { return pushEase; }
    glm::vec3 ValueScale() const { return valueScale; }
    // Inside the class a bare Ease now means this function, so the type has to be written as
    // engine::Ease.
    engine::Ease Ease() const { return ease; }
    float AnimationTime() const { return animationTime; }
    float BounceTimeMult() const { return bounceTimeMult; }
    float Delay() const { return delayFromMoveTime; }
    int Vibro() const { return vibro; }
    float Elasticity() const { return elasticity; }

    float moveTime = 0.15f;
    float moveYPos = 2.0f;
    bool parallel = false;
    engine::Ease popEase = engine::Ease::OutQuad;
    engine::Ease pushEase = engine::Ease::InQuad;
    // The signs differ by axis: x and z are positive and y is negative.
    glm::vec3 valueScale{0.15f, -0.15f, 0.15f};
    engine::Ease ease = engine::Ease::OutQuad;
    float animationTime = 0.3f;
    float bounceTimeMult = 1.0f;
    float delayFromMoveTime = 1.0f;
    int vibro = 6;
    float elasticity = 0.5f;
};
