#include "game/systems/MovingBallsSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "framework/signals/Signals.hpp"
#include "game/commands/PopCommand.hpp"
#include "game/commands/PushCommand.hpp"
#include "game/components/FlaskColoringComponent.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"

namespace {

// A cool light on the far wall of the lifted ball's flask, apart from the hint's warm one; past
// full opacity, the glass is lit (see FlaskColoringComponent::GlowBehind).
constexpr glm::vec4 kSourceLight{0.55f, 0.82f, 1.0f, 1.6f};

FlaskColoringComponent* Coloring(FlaskComponent* flask) {
    return flask ? flask->gameObject()->GetComponent<FlaskColoringComponent>() : nullptr;
}

}  // namespace

void MovingBallsSystem::OnRun() {
    FlaskComponent* source = flask && !flask->isEmpty() ? flask : nullptr;
    if (lit_.Get() != source) {
        if (FlaskColoringComponent* coloring = Coloring(lit_.Get())) {
            coloring->StopGlowing();
        }
        lit_ = source;
    }
    FlaskColoringComponent* coloring = Coloring(source);
    // Lit again if something else put its light out; left alone while lit, so a still board
    // stays still.
    if (coloring && !coloring->glass.empty() &&
        coloring->glass.front()->propertyBlock().GetColor(engine::kFarSideColorProperty,
                                                          glm::vec4(0.0f)) != kSourceLight) {
        coloring->GlowBehind(kSourceLight);
    }
}

void MovingBallsSystem::OnDispose() {
    // Flasks go back to their pool: none may be lit in the next attempt.
    if (FlaskColoringComponent* coloring = Coloring(lit_.Get())) {
        coloring->StopGlowing();
    }
    lit_ = nullptr;
}

void MovingBallsSystem::OnInit() {
    game->moveCommands.clear();
    flaskQueue.clear();
    flask = nullptr;
    game->isMoving = false;
    Zolvan::Signals::Get<FlaskSelectedSignal>().AddListener(
        [this](FlaskComponent* tapped) { OnSelect(tapped); }, 0);
}

void MovingBallsSystem::OnSelect(FlaskComponent* tapped) {
    if (static_cast<int>(flaskQueue.size()) >= maxQueue) {
        return;
    }
    flaskQueue.push_back(tapped);
    if (!game->isMoving) {
        engine::StartTask(this, AsyncMove());
    }
}

std::shared_ptr<MoveCommand> MovingBallsSystem::PopCommand(FlaskComponent* tapped) {
    flask = tapped;
    return std::make_shared<::PopCommand>(tapped, movingConfig);
}

std::shared_ptr<MoveCommand> MovingBallsSystem::PushCommand(FlaskComponent* tapped) {
    auto command = std::make_shared<::PushCommand>(tapped, flask, movingConfig);
    flask = nullptr;
    return command;
}

std::shared_ptr<MoveCommand> MovingBallsSystem::CreateCommand(FlaskComponent* tapped,
                                                              bool& needUndo) {
    needUndo = false;
    if (flask) {
        if (tapped == flask) {
            needUndo = true;
            return nullptr;
        }
        if (LiveBoard::MayDrop(*flask->Peek(), *tapped)) {
            return PushCommand(tapped);
        }
        needUndo = true;
        return PopCommand(tapped);
    }
    if (tapped->isEmpty()) {
        return nullptr;
    }
    return PopCommand(tapped);
}

engine::Task MovingBallsSystem::AsyncMove() {
    FlaskComponent* tapped = flaskQueue.front();
    flaskQueue.pop_front();
    bool needUndo = false;
    std::shared_ptr<MoveCommand> command = CreateCommand(tapped, needUndo);
    game->isMoving = true;
    if (needUndo && !game->moveCommands.empty()) {
        std::shared_ptr<MoveCommand> last = game->moveCommands.back();
        game->moveCommands.pop_back();
        last->Undo();
        if (!movingConfig->Parallel()) {
            co_await engine::Delay{last->Time()};
        }
    }
    if (needUndo && !command) {
        flask = nullptr;
    }
    if (command) {
        command->Execute();
        game->moveCommands.push_back(command);
        co_await engine::Delay{command->Time()};
    }
    if (!flaskQueue.empty()) {
        engine::StartTask(this, AsyncMove());
    } else {
        game->isMoving = false;
    }
}

void MovingBallsSystem::ReconcileSelection() {
    // A lift is on top of the history exactly while its ball hangs above its flask.
    flask = nullptr;
    if (!game->moveCommands.empty()) {
        if (auto* lift = dynamic_cast<::PopCommand*>(game->moveCommands.back().get())) {
            flask = lift->Flask();
        }
    }
}
