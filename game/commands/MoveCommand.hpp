#pragma once
#include "engine/tasks/Task.hpp"
#include "game/commands/ICommand.hpp"
#include "game/configs/BallPace.hpp"

class BallComponent;
class BallMovingConfig;
class FlaskComponent;

// How high a ball lifted from (or carried over) a flask hangs: the configured lift for flasks at
// their full size; over flasks a layout has made smaller, lower by as much as their tubes shrank,
// so that it hangs as clearly just above its own flask's rim as ever, never over the rows
// behind, and still clear of every rim (the flasks of a board share one size).
float LiftHeight(const BallMovingConfig& config, const FlaskComponent& flask);

// A command that moves one ball; `time` is how long the mover waits after running it, the
// authored duration paced by the player's settings.
class MoveCommand : public ICommand {
public:
    MoveCommand(BallComponent* movedBall, float duration, BallPace movePace = {})
        : time(duration * movePace.timeScale), ball(movedBall), pace(movePace) {}

    void Undo() override {}
    void Execute() override {}

    float Time() const { return time; }
    BallComponent* Ball() const { return ball; }
    // Runs the next Execute or Undo without its click, for a step another sound speaks for.
    void SetQuiet(bool silent) { quiet = silent; }

protected:
    // The squash on landing, a moment after the command began; none with less motion.
    void JellyScale(const BallMovingConfig& config);
    // The click of a ball lifted or set down.
    void Click() const;

    float time;
    BallComponent* ball;
    BallPace pace;
    bool quiet = false;

private:
    static engine::Task JellyScaleTask(BallComponent* ball, float delay,
                                       const BallMovingConfig* config);
};
