#include "game/commands/PopCommand.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/services/SFXSingletonManager.hpp"

namespace {
void PlacingSound() {
    if (SFXSingletonManager* sounds = SFXSingletonManager::Instance()) {
        sounds->PlaySFX(ActionType::PlacePuzzle);
    }
}
}  // namespace

PopCommand::PopCommand(FlaskComponent* source, const BallMovingConfig* movingConfig)
    : MoveCommand(source->Peek(), movingConfig->MoveTime()), flask(source), config(movingConfig) {}

void PopCommand::Execute() {
    engine::Tweens().KillTarget(ball->transform(), true);
    PlacingSound();
    engine::Tweens()
        .MoveY(ball->transform(), LiftHeight(*config, *flask), time)
        .SetEase(config->PopEase());
}

void PopCommand::Undo() {
    engine::Tweens().KillTarget(ball->transform(), true);
    PlacingSound();
    float height =
        flask->BallStepPosition() * static_cast<float>(flask->Count()) - flask->StartYPosition();
    engine::Tweens()
        .LocalMove(ball->transform(), {0.0f, 0.0f, height}, time * config->BounceTimeMult())
        .SetEase(config->PushEase());
    JellyScale(*config);
}
