#include "game/commands/MoveCommand.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/components/BallComponent.hpp"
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
