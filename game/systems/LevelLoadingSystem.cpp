/*
 * Sets the level config that flask creation reads, so this must run before the flasks are made.
 * The caption and the analytics keep the player's own level number even when the board is drawn at
 * random.
 */
#include "game/systems/LevelLoadingSystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/CollectionExtensions.hpp"
#include "game/configs/LevelConfig.hpp"
#include "sdk/analytics/Analytics.hpp"

void LevelLoadingSystem::OnInit() {
    screen->UpdateLevelText(player->level);
    const std::vector<LevelConfig*>& levels = config->Levels();
    int count = static_cast<int>(levels.size());
    // Levels count from 0: with 50 configs, level 49 plays the last one and level 50 is the first
    // to be drawn.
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
