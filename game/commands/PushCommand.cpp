/*
 * Carries a ball from one flask to another, and back on undo. The stacks change at once while the
 * tweens catch up, so the next command already sees the new counts. Undo leaves the ball hanging
 * over its source; lowering it into the slot is left to PopCommand's Undo.
 */
#include "game/commands/PushCommand.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/BallMovingConfig.hpp"

// The ball leaves the source here, before Execute, so a command built but never run leaves it in
// neither stack.
PushCommand::PushCommand(FlaskComponent* target, FlaskComponent* source,
                         const BallMovingConfig* movingConfig, BallPace movePace)
    : MoveCommand(source->Pop(), movingConfig->MoveTime() * 2.0f, movePace),
      pushFlask(target),
      popFlask(source),
      config(movingConfig) {}

void PushCommand::Complete(FlaskComponent* flask, BallComponent* movedBall) {
    flask->Push(movedBall);
    Click();
}

void PushCommand::Execute() {
    engine::Sequence sequence = engine::Tweens().CreateSequence();
    glm::vec3 target = pushFlask->transform()->position();
    // Read before Complete pushes the ball: with two balls in the target the slot is 2, afterwards
    // it would be 3.
    int slot = pushFlask->Count();
    engine::Tweens().KillTarget(ball->transform(), true);
    // Only the drop is stretched by the bounce: a time of 0.4 and a multiplier of 1.5 give 0.2
    // across and 0.3 down.
    float half = time / 2.0f;
    sequence.Append(
        engine::Tweens()
            .Move(ball->transform(), {target.x, LiftHeight(*config, *pushFlask), target.z}, half)
            .SetEase(engine::Ease::Linear));
    // Measured in the target's space: the sequence starts on the next tween update, after the
    // ball has become the target's child below.
    sequence.Append(engine::Tweens()
                        .LocalMove(ball->transform(), {0.0f, 0.0f, pushFlask->SlotHeight(slot)},
                                   half * config->BounceTimeMult())
                        .SetEase(pace.Curve(config->PushEase())));
    Complete(pushFlask, ball);
    JellyScale(*config);
}

void PushCommand::Undo() {
    // Takes whatever is on top, so later pushes onto this flask must be undone first.
    ball = pushFlask->Pop();
    engine::Sequence sequence = engine::Tweens().CreateSequence();
    engine::Tweens().KillTarget(ball->transform(), true);
    float half = time / 2.0f;
    glm::vec3 source = popFlask->transform()->position();
    sequence.Append(engine::Tweens()
                        .MoveY(ball->transform(), LiftHeight(*config, *popFlask), half)
                        .SetEase(pace.Curve(config->PopEase())));
    sequence.Append(
        engine::Tweens()
            .Move(ball->transform(), {source.x, LiftHeight(*config, *popFlask), source.z}, half)
            .SetEase(engine::Ease::Linear));
    Complete(popFlask, ball);
    JellyScale(*config);
}
