/*
 * Reverts a whole move by undoing its two commands, the drop and then the lift. Undo checks and
 * pays for the attempt, and its task takes the commands off the history one by one.
 */
#include "game/systems/UndoSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "framework/Bootstrap.hpp"
#include "game/commands/MoveCommand.hpp"
#include "game/systems/MovingBallsSystem.hpp"

void UndoSystem::OnInit() {
    undos = undosPerLvl;
    screen->UndoButton()->onClick.AddListener([this] { Undo(); });
}

void UndoSystem::Undo() {
    // A single command is a lift without a drop, not yet a move, and costs no undo.
    if (game->isBusy || game->moveCommands.size() < 2) {
        return;
    }
    --undos;
    engine::Button* button = screen->UndoButton();
    button->interactable = undos > 0;
    if (engine::Text* count = screen->UndoCountText()) {
        count->text = std::to_string(undos);
    }
    engine::StartTask(this, UndoAsync());
}

void UndoSystem::UndoLatest() {
    std::shared_ptr<MoveCommand> command = game->moveCommands.back();
    game->moveCommands.pop_back();
    command->Undo();
    // The mover's selection follows the history: it names the flask whose ball is lifted now.
    if (auto* mover = Zolvan::Bootstrap::GetSystem<MovingBallsSystem>()) {
        mover->ReconcileSelection();
    }
}

engine::Task UndoSystem::UndoAsync() {
    // Held through both waits, this flag makes Undo ignore further clicks.
    game->isBusy = true;
    for (int step = 0; step < 2 && !game->moveCommands.empty(); ++step) {
        // The time is read first, because UndoLatest removes the command from the history.
        float wait = game->moveCommands.back()->Time();
        UndoLatest();
        co_await engine::Delay{wait};
    }
    game->isBusy = false;
}
