/*
 * Lifts a flask's top ball to hang above the rim and lowers it again on undo, by tweens alone: the
 * ball is peeked, never popped, so the flask's count stays the same throughout.
 */
#include "game/commands/PopCommand.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"

PopCommand::PopCommand(FlaskComponent* source, const BallMovingConfig* movingConfig,
                       BallPace movePace)
    : MoveCommand(source->Peek(), movingConfig->MoveTime(), movePace),
      flask(source),
      config(movingConfig) {}

void PopCommand::Execute() {
    engine::Tweens().KillTarget(ball->transform(), true);
    Click();
    engine::Tweens()
        .MoveY(ball->transform(), LiftHeight(*config, *flask), time)
        .SetEase(pace.Curve(config->PopEase()));
}

void PopCommand::Undo() {
    engine::Tweens().KillTarget(ball->transform(), true);
    Click();
    // The lifted ball is still counted, so with three balls in the flask this uses three steps,
    // less the start offset.
    float height =
        flask->BallStepPosition() * static_cast<float>(flask->Count()) - flask->StartYPosition();
    engine::Tweens()
        .LocalMove(ball->transform(), {0.0f, 0.0f, height}, time * config->BounceTimeMult())
        .SetEase(pace.Curve(config->PushEase()));
    JellyScale(*config);
}
