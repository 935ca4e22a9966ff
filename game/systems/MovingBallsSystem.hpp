#pragma once
#include <deque>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/configs/BallPace.hpp"
#include "game/ui/GameUIScreen.hpp"

class FlaskComponent;
class MoveCommand;

// Queues the tapped flasks and works them off one at a time: lift, carry and drop, put back, or
// move the selection; every command goes on the move history. A flask that cannot take the
// lifted ball says no (a shake, a dull sound, a light haptic), and its own top ball rises
// instead. The flask whose ball is lifted lights up behind its balls, so where the ball came from
// stays plain on a crowded board. The balls move at the pace the player's settings ask for
// (BallPace).
class MovingBallsSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                          public Zolvan::IIniting,
                          public Zolvan::IRunning,
                          public Zolvan::IDisposing {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystemWithScreen::RegisterInjections(table);
        table.Field(movingConfig);
    }

    void OnInit() override;
    void OnRun() override;
    void OnDispose() override;
    void OnSelect(FlaskComponent* tapped);
    // `refused` (when given) is set when the tapped flask cannot take the lifted ball.
    std::shared_ptr<MoveCommand> CreateCommand(FlaskComponent* tapped, bool& needUndo,
                                               bool* refused = nullptr);
    std::shared_ptr<MoveCommand> PopCommand(FlaskComponent* tapped);
    std::shared_ptr<MoveCommand> PushCommand(FlaskComponent* tapped);

    // The flask whose top ball is lifted, if any.
    FlaskComponent* Selected() const { return flask; }
    int Queued() const { return static_cast<int>(flaskQueue.size()); }
    // After an undo: the selection names the flask whose ball is lifted now, or none.
    void ReconcileSelection();

    // Set with the scene.
    int maxQueue = 4;

private:
    engine::Task AsyncMove();
    static BallPace Pace();
    // The "no" of a flask that cannot take the lifted ball.
    static void Refuse(FlaskComponent* tapped);

    FlaskComponent* flask = nullptr;
    // The flask lit as the source of the lifted ball.
    engine::Weak<FlaskComponent> lit_;
    BallMovingConfig* movingConfig = nullptr;
    std::deque<FlaskComponent*> flaskQueue;
};
