#include "game/systems/MovingBallsSystem.hpp"

#include "framework/signals/Signals.hpp"
#include "game/commands/PopCommand.hpp"
#include "game/commands/PushCommand.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/components/LiveBoard.hpp"
#include "game/configs/BallMovingConfig.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"
#include "game/signals/FlaskSelectedSignal.hpp"

namespace {
// The flask as a player counts it, with the colour of its top ball.
struct Told {
    std::string flask;
    std::string colour;
};
Told Tell(const Zolvan::GameData& game, const FlaskComponent* flask) {
    size_t index = 0;
    while (index < game.flasks.size() && game.flasks[index] != flask) {
        ++index;
    }
    return {Announcer::FlaskNumber(index),
            flask->isEmpty() ? std::string() : Announcer::ColourName(flask->Peek()->Index())};
}

void SayLift(const Told& from) {
    Announcer::Say(
        game::PlayerText("announce.lift", "Lifted {0} from flask {1}.", {from.colour, from.flask}));
}
}  // namespace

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
    const Told at = Tell(*game, tapped);
    if (flask) {
        const Told from = Tell(*game, flask);
        if (tapped == flask) {
            needUndo = true;
            Announcer::Say(game::PlayerText("announce.putBack", "Put {0} back in flask {1}.",
                                            {from.colour, from.flask}));
            return nullptr;
        }
        if (LiveBoard::MayDrop(*flask->Peek(), *tapped)) {
            Announcer::Say(game::PlayerText("announce.drop",
                                            "Moved {0} from flask {1} to flask {2}.",
                                            {from.colour, from.flask, at.flask}));
            return PushCommand(tapped);
        }
        needUndo = true;
        Announcer::Say(game::PlayerText("announce.refused", "Flask {0} cannot take {1}.",
                                        {at.flask, from.colour}));
        if (!tapped->isEmpty()) {
            SayLift(at);
        }
        return PopCommand(tapped);
    }
    if (tapped->isEmpty()) {
        return nullptr;
    }
    SayLift(at);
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
