/*
 * Shows either the daily button or the way back to the levels, depending on whether a daily is
 * being played. Opening a prepared board restarts the game at once; otherwise a task makes it
 * behind the preparing card and then restarts.
 */
#include "game/systems/DailySystem.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "framework/Bootstrap.hpp"
#include "game/commands/PushCommand.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/ui/DailyUIScreen.hpp"

void DailySystem::OnInit() {
    DailySingleton* daily = DailySingleton::Instance();
    const bool playing = daily && daily->Playing();
    if (screen->dailyButton) {
        screen->dailyButton->gameObject()->SetActive(daily && !playing &&
                                                     player->level >= kFromLevel);
        screen->dailyButton->onClick.AddListener([this] { Open(); });
    }
    if (screen->levelsButton) {
        screen->levelsButton->gameObject()->SetActive(playing);
        screen->levelsButton->onClick.AddListener([] { DailyUIScreen::BackToLevels(); });
    }
    if (screen->dailyPreparing) {
        screen->dailyPreparing->SetActive(false);
    }
}

int DailySystem::MovesMade(const Zolvan::GameData& game) {
    // The cast gives null for other kinds of command, so only PushCommands are counted and not the
    // whole history.
    return static_cast<int>(std::count_if(
        game.moveCommands.begin(), game.moveCommands.end(),
        [](const auto& command) { return dynamic_cast<const PushCommand*>(command.get()); }));
}

void DailySystem::Open() {
    DailySingleton* daily = DailySingleton::Instance();
    if (!daily) {
        return;
    }
    if (daily->Prepared(DailySingleton::Today())) {
        if (daily->Open(DailySingleton::Today())) {
            Zolvan::Bootstrap::GameRestart(0);
        }
        return;
    }
    // Keeps a second tap from starting another task while this one is preparing the board.
    screen->dailyButton->interactable = false;
    if (screen->dailyPreparing) {
        screen->dailyPreparing->SetActive(true);
    }
    engine::StartTask(this, PrepareTask());
}

engine::Task DailySystem::PrepareTask() {
    // The card is drawn before the making holds a frame.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    DailySingleton* daily = DailySingleton::Instance();
    // The day is read again here, so the board opened is the one for the day after the wait.
    if (daily && daily->Open(DailySingleton::Today())) {
        Zolvan::Bootstrap::GameRestart(0);
        co_return;
    }
    // Reached when the board could not be opened: the card goes and the button works again for
    // another try.
    if (screen->dailyPreparing) {
        screen->dailyPreparing->SetActive(false);
    }
    screen->dailyButton->interactable = true;
}
