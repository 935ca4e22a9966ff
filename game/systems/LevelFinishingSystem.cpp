#include "game/systems/LevelFinishingSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/UIManager.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/Announcer.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/services/PlayHaptic.hpp"
#include "game/services/SFXSingletonManager.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/systems/DailySystem.hpp"

void LevelFinishingSystem::OnRun() {
    // With a skip of 4, three runs return here and the fourth checks the board.
    if (++counter != framesSkip) {
        return;
    }
    counter = 0;
    if (!game->isBusy) {
        Check();
    }
}

void LevelFinishingSystem::Check() {
    size_t done = 0;
    for (FlaskComponent* flask : game->flasks) {
        done += flask->IsFinished() || flask->isEmpty() ? 1u : 0u;
    }
    if (done == game->flasks.size()) {
        Next();
    }
}

void LevelFinishingSystem::Next() {
    engine::StartTask(this, NextTask());
}

void LevelFinishingSystem::OnVictory() {
    if (SettingsSingleton::ReduceMotion()) {
        return;
    }
    for (size_t i = 0; i < game->flasks.size(); ++i) {
        game->flasks[i]->Dance(static_cast<int>(i % 2));
    }
}

engine::Task LevelFinishingSystem::NextTask() {
    OnVictory();
    game->isBusy = true;
    won = true;
    if (screen) {
        screen->LockAtWin();
    }
    PlayHaptic(sdk::HapticPreset::Success);
    if (player) {
        Announcer::Say(game::PlayerText("announce.win", "Level {0} is won!",
                                        {std::to_string(int64_t{player->level} + 1)}));
    }
    if (SFXSingletonManager* sounds = SFXSingletonManager::Instance()) {
        sounds->PlaySFX(ActionType::CompleteLevel);
    }
    // The rays, the light and the confetti; the sound and the haptic tell the win without them.
    if (game->camera && game->camera->transform()->childCount() > 0 &&
        !SettingsSingleton::ReduceMotion()) {
        game->camera->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
    // A daily is taken as solved at once, so leaving during the celebration keeps it; it pays
    // nothing, so its own screen follows instead of the rewards.
    DailySingleton* daily = DailySingleton::Instance();
    if (daily && daily->Playing()) {
        daily->Finish(DailySystem::MovesMade(*game));
        co_await engine::Delay{screenAppearTime};
        Zolvan::UIManager::OpenScreenAdditionaly(EGamestate::Daily);
        co_return;
    }
    co_await engine::Delay{screenAppearTime};
    // The reward screens pay before the next level is counted: leaving the game on one must
    // find this level still to win, as it stood before their pay.
    Zolvan::Bootstrap::KeepOnExit(*player);
    Zolvan::Bootstrap::ChangeGameState(nextState);
}
