#pragma once
#include "engine/tween/Ease.hpp"
#include "game/configs/PlayerSettings.hpp"

// How the player's settings pace the balls: every duration of the authored timings
// (BallMovingConfig) times `timeScale`. With less motion the balls move quicker still, land
// without their squash and follow no curve that overshoots.
struct BallPace {
    // Durations at "slow" and "fast", and with less motion, against the authored ones.
    static constexpr float kSlow = 1.6f;
    static constexpr float kFast = 0.6f;
    static constexpr float kCalm = 0.7f;

    float timeScale = 1.0f;
    bool calm = false;

    static BallPace For(GameSpeed speed, bool reduceMotion);
    engine::Ease Curve(engine::Ease authored) const {
        return calm ? engine::WithoutOvershoot(authored) : authored;
    }
};
