#include "game/commands/MoveCommand.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "game/components/BallComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/services/SFXSingletonManager.hpp"

void MoveCommand::JellyScale(const BallMovingConfig& config) {
    if (pace.calm) {
        return;
    }
    // Owned by the ball: dropped with it if the level is left before the squash starts.
    engine::StartTask(ball, JellyScaleTask(ball, time * config.Delay(), &config));
}

void MoveCommand::Click() const {
    if (quiet) {
        return;
    }
    if (SFXSingletonManager* sounds = SFXSingletonManager::Instance()) {
        sounds->PlaySFX(ActionType::PlacePuzzle);
    }
}

engine::Task MoveCommand::JellyScaleTask(BallComponent* ball, float delay,
                                         const BallMovingConfig* config) {
    co_await engine::Delay{delay};
    engine::Tweens()
        .PunchScale(ball->transform(), config->ValueScale(), config->AnimationTime(),
                    config->Vibro(), config->Elasticity())
        .SetEase(config->Ease());
}

float LiftHeight(const BallMovingConfig& config, const FlaskComponent& flask) {
    const float shrunk = 1.0f - std::min(flask.transform()->lossyScale().x, 1.0f);
    // The top slot's height is below the rim and a ball's radius over it, so a lowered lift
    // stays above where a full-size one would clear a rim, scaled.
    return config.MoveYPos() - flask.SlotHeight(flask.Max()) * shrunk;
}
