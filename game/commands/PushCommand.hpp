#pragma once
#include "game/commands/MoveCommand.hpp"

class FlaskComponent;

// Carries the lifted ball over another flask and drops it in. The ball leaves the source's
// stack when the command is made.
class PushCommand : public MoveCommand {
public:
    PushCommand(FlaskComponent* pushFlask, FlaskComponent* popFlask, const BallMovingConfig* config,
                BallPace pace = {});

    void Execute() override;
    // Carries the ball back and leaves it lifted above its source.
    void Undo() override;

private:
    void Complete(FlaskComponent* flask, BallComponent* movedBall);

    FlaskComponent* pushFlask;
    FlaskComponent* popFlask;
    const BallMovingConfig* config;
};
