#pragma once
#include "engine/tasks/Task.hpp"
#include "game/commands/ICommand.hpp"

class BallComponent;
class BallMovingConfig;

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
