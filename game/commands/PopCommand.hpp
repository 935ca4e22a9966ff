#pragma once
#include "game/commands/MoveCommand.hpp"

class FlaskComponent;

// Lifts a flask's top ball (it stays in the flask's stack).
class PopCommand : public MoveCommand {
public:
    PopCommand(FlaskComponent* flask, const BallMovingConfig* config, BallPace pace = {});

    void Execute() override;
    // Puts the ball back down into its slot.
    void Undo() override;

    FlaskComponent* Flask() const { return flask; }

private:
    FlaskComponent* flask;
    const BallMovingConfig* config;
};
