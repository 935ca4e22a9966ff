/*
 * Runs once at init and passes the board to play on through game->levelConfig. A daily in play is
 * handled first and returns early; otherwise player->level indexes the configured list, or a
 * random draw stands in once the list has run out. Both paths report the start, then set
 * game->startTime.
 */
#include "game/systems/LevelLoadingSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/CollectionExtensions.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/DailySingleton.hpp"
#include "sdk/analytics/Analytics.hpp"

void LevelLoadingSystem::OnInit() {
    // A daily is played in the level's place, and the player's level waits for its return.
    if (DailySingleton* daily = DailySingleton::Instance(); daily && daily->Playing()) {
        if (screen->levelText) {
            screen->levelText->text = game::PlayerText("daily.caption", "Daily");
        }
        game->levelConfig = daily->Level();
        daily->Started();
        sdk::Analytics::Instance().Report("daily_start", {{"date", daily->Puzzle()->date.Text()}});
        sdk::Analytics::Instance().Flush();
        game->startTime = engine::World::Current().clock().UtcNow();
        return;
    }
    screen->UpdateLevelText(player->level);
    const std::vector<LevelConfig*>& levels = config->Levels();
    int count = static_cast<int>(levels.size());
    // The draw decides only the board: the caption and the reported level keep the player's own
    // number. With 50 levels, player->level 49 plays the last one and 50 is the first to draw.
    if (player->level < count) {
        game->levelConfig = levels[static_cast<size_t>(player->level)];
    } else {
        int drawn = 0;
        game->levelConfig =
            Zolvan::CollectionExtensions::GetRandom(levels, drawn, count, firstIndexOfRange);
        engine::Log::Info("Level " + std::to_string(player->level + 1) + ". The real level is " +
                          std::to_string(drawn + 1));
    }
    sdk::Analytics::Instance().Report("level_start", {{"level", player->level + 1}});
    sdk::Analytics::Instance().Flush();
    game->startTime = engine::World::Current().clock().UtcNow();
}
