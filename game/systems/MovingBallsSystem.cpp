/*
 * Turns taps on flasks into ball moves, one tap at a time. OnSelect puts a tap in flaskQueue;
 * AsyncMove takes it out, has CreateCommand make a lift or a drop of it, runs that and records it
 * in game->moveCommands. `flask` is the flask whose ball is lifted, or null; it decides what the
 * next tap means, and OnRun lights it. game->isMoving stays true until the queue is empty, so taps
 * made meanwhile wait.
 */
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
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"
#include "game/services/PlayHaptic.hpp"
#include "game/services/SFXSingletonManager.hpp"
#include "game/services/SettingsSingleton.hpp"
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

// A cool light on the far wall of the lifted ball's flask, apart from the hint's warm one; past
// full opacity, the glass is lit (see FlaskColoringComponent::GlowBehind).
constexpr glm::vec4 kSourceLight{0.55f, 0.82f, 1.0f, 1.6f};

FlaskColoringComponent* Coloring(FlaskComponent* flask) {
    return flask ? flask->gameObject()->GetComponent<FlaskColoringComponent>() : nullptr;
}

}  // namespace

void MovingBallsSystem::OnRun() {
    FlaskComponent* source = flask && !flask->isEmpty() ? flask : nullptr;
    // Compared on every run with the flask lit last, so code that changes `flask` need not touch
    // the light: the old flask goes dark and the new one is lit here.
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
    // Left true by an interrupted move, this would make OnSelect queue taps without starting a
    // task to play them.
    game->isMoving = false;
    Zolvan::Signals::Get<FlaskSelectedSignal>().AddListener(
        [this](FlaskComponent* tapped) { OnSelect(tapped); }, 0);
}

void MovingBallsSystem::OnSelect(FlaskComponent* tapped) {
    // The tap being played has already left the queue: with maxQueue 2, two more can wait behind
    // it and a third is dropped.
    if (static_cast<int>(flaskQueue.size()) >= maxQueue) {
        return;
    }
    flaskQueue.push_back(tapped);
    if (!game->isMoving) {
        engine::StartTask(this, AsyncMove());
    }
}

BallPace MovingBallsSystem::Pace() {
    return BallPace::For(SettingsSingleton::Current().gameSpeed, SettingsSingleton::ReduceMotion());
}

std::shared_ptr<MoveCommand> MovingBallsSystem::PopCommand(FlaskComponent* tapped) {
    flask = tapped;
    return std::make_shared<::PopCommand>(tapped, movingConfig, Pace());
}

std::shared_ptr<MoveCommand> MovingBallsSystem::PushCommand(FlaskComponent* tapped) {
    auto command = std::make_shared<::PushCommand>(tapped, flask, movingConfig, Pace());
    // Cleared only once the command has been given it as the source.
    flask = nullptr;
    return command;
}

// With A lifted, tapping A gives no command and sets needUndo; tapping a B that may take the ball
// gives a drop; a B that may not sets needUndo and gives a lift from B. `refused` may be null and
// is only ever set to true, so the caller must start it at false.
std::shared_ptr<MoveCommand> MovingBallsSystem::CreateCommand(FlaskComponent* tapped,
                                                              bool& needUndo, bool* refused) {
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
        if (refused) {
            *refused = true;
        }
        Announcer::Say(game::PlayerText("announce.refused", "Flask {0} cannot take {1}.",
                                        {at.flask, from.colour}));
        if (!tapped->isEmpty()) {
            SayLift(at);
        }
        // This points `flask` at the new flask before the old ball has gone back; the undo works
        // from the history, not from `flask`.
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
    bool refused = false;
    std::shared_ptr<MoveCommand> command = CreateCommand(tapped, needUndo, &refused);
    game->isMoving = true;
    if (refused) {
        Refuse(tapped);
    }
    // The top of the history is now the lift to take back. It is removed as well as undone: after
    // a refusal at B, [lift A] becomes [lift B].
    if (needUndo && !game->moveCommands.empty()) {
        std::shared_ptr<MoveCommand> last = game->moveCommands.back();
        game->moveCommands.pop_back();
        // A refusal speaks with its own sound, not with the clicks of the ball going back and
        // the next one rising.
        last->SetQuiet(refused);
        last->Undo();
        last->SetQuiet(false);
        // In sequence, a return and a new lift of 0.2 s each take 0.4 s; in parallel the lift
        // starts at once and only its own time is waited for.
        if (!movingConfig->Parallel()) {
            co_await engine::Delay{last->Time()};
        }
    }
    // Only a put-back ends here. After a refusal `flask` already names the newly lifted flask and
    // must stay.
    if (needUndo && !command) {
        flask = nullptr;
    }
    if (command) {
        command->SetQuiet(refused);
        command->Execute();
        command->SetQuiet(false);
        game->moveCommands.push_back(command);
        co_await engine::Delay{command->Time()};
    }
    // isMoving stays true between chained tasks, so a tap arriving in between is queued and starts
    // no second chain.
    if (!flaskQueue.empty()) {
        engine::StartTask(this, AsyncMove());
    } else {
        game->isMoving = false;
    }
}

void MovingBallsSystem::Refuse(FlaskComponent* tapped) {
    tapped->Shake();
    if (SFXSingletonManager* sounds = SFXSingletonManager::Instance()) {
        sounds->PlaySFX(ActionType::RefusedDrop);
    }
    PlayHaptic(sdk::HapticPreset::LightImpact);
}

void MovingBallsSystem::ReconcileSelection() {
    // A lift is on top of the history exactly while its ball hangs above its flask.
    flask = nullptr;
    // Rebuilds the selection from the history alone: [lift A] selects A, while an empty history or
    // one ending in a drop selects nothing.
    if (!game->moveCommands.empty()) {
        if (auto* lift = dynamic_cast<::PopCommand*>(game->moveCommands.back().get())) {
            flask = lift->Flask();
        }
    }
}
