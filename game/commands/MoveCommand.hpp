#pragma once
#include "engine/tasks/Task.hpp"
#include "game/commands/ICommand.hpp"

class BallComponent;
class BallMovingConfig;
class FlaskComponent;

// How high a ball lifted from (or carried over) a flask hangs: the configured lift for flasks at
// their full size; over flasks a layout has made smaller, lower by as much as their tubes shrank,
// so that it hangs as clearly just above its own flask's rim as ever, never over the rows
// behind, and still clear of every rim (the flasks of a board share one size).
float LiftHeight(const BallMovingConfig& config, const FlaskComponent& flask);

// A command that moves one ball; `time` is how long the mover waits after running it.
class MoveCommand : public ICommand {
public:
    MoveCommand(BallComponent* movedBall, float duration) : time(duration), ball(movedBall) {}

    void Undo() override {}
    void Execute() override {}

    float Time() const { return time; }
    BallComponent* Ball() const { return ball; }

protected:
    // The squash on landing, a moment after the command began.
    void JellyScale(const BallMovingConfig& config);

    float time;
    BallComponent* ball;

private:
    static engine::Task JellyScaleTask(BallComponent* ball, float delay,
                                       const BallMovingConfig* config);
};
