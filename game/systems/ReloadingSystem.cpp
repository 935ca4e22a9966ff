/*
 * Turns GameRestartSignal into the end of a level attempt: true from the restart button, false
 * from a screen that follows a win. Restart reports the attempt, advances the level after a win
 * and reloads through Bootstrap. KeepReward covers the case where another screen stands between
 * the reward and that signal.
 */
#include "game/systems/ReloadingSystem.hpp"

#include "engine/tween/TweenManager.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/GameExtensions.hpp"
#include "game/services/DailySingleton.hpp"
#include "game/signals/GameRestartSignal.hpp"
#include "sdk/analytics/Analytics.hpp"

void ReloadingSystem::OnInit() {
    screen->RestartButton()->onClick.AddListener(
        [] { Zolvan::Signals::Get<GameRestartSignal>().Dispatch(true); });
    Zolvan::Signals::Get<GameRestartSignal>().AddListener(
        [this](bool isRestarting) { Restart(isRestarting); }, 0);
}

void ReloadingSystem::Restart(bool isRestarting) {
    const DailySingleton* daily = DailySingleton::Instance();
    if (daily && daily->Playing()) {
        // A daily's restart starts the daily again: the player's level is neither finished nor
        // won.
        Zolvan::Bootstrap::GameRestart(0);
        return;
    }
    // Reported before the level advances, so the number is that of the level just played, counted
    // from one: level 0 goes out as 1.
    sdk::Analytics::Instance().Report("level_finish",
                                      {{"level", player->level + 1},
                                       {"result", std::string(isRestarting ? "restart" : "win")},
                                       {"time", GameExtensions::GetPlayTime(game->startTime)}});
    // Also sends what was reported earlier in the same click, such as the rating result.
    sdk::Analytics::Instance().Flush();
    if (!isRestarting) {
        AdvanceLevel(*player);
    }
    Zolvan::Bootstrap::GameRestart(0);
}

void ReloadingSystem::AdvanceLevel(Zolvan::PlayerData& player) {
    if (player.level < Zolvan::PlayerData::kMaxLevel) {
        ++player.level;
    }
}

void ReloadingSystem::KeepReward() {
    if (!Zolvan::Bootstrap::playerData) {
        return;
    }
    // Works on a copy because the restart still to come advances the live player itself. At level
    // 7 the saved copy says 8 while the live player stays at 7 until Restart makes it 8; advancing
    // both here would end at 9.
    Zolvan::PlayerData taken = *Zolvan::Bootstrap::playerData;
    AdvanceLevel(taken);
    Zolvan::Bootstrap::KeepOnExit(taken);
    Zolvan::Bootstrap::SavePlayerData();
}

void ReloadingSystem::OnDispose() {
    engine::Tweens().KillAll(false);
    // The listeners hold a pointer to this system, so they must not stay registered after it is
    // gone.
    Zolvan::Signals::Clear();
}
