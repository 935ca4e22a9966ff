#pragma once
#include <deque>
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/ui/GameUIScreen.hpp"

class FlaskComponent;
class MoveCommand;

// Queues the tapped flasks and works them off one at a time: lift, carry and drop, put back, or
// move the selection; every command goes on the move history. The flask whose ball is lifted
// lights up behind its balls, so where the ball came from stays plain on a crowded board.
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
    std::shared_ptr<MoveCommand> CreateCommand(FlaskComponent* tapped, bool& needUndo);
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

    FlaskComponent* flask = nullptr;
    // The flask lit as the source of the lifted ball.
    engine::Weak<FlaskComponent> lit_;
    BallMovingConfig* movingConfig = nullptr;
    std::deque<FlaskComponent*> flaskQueue;
};
