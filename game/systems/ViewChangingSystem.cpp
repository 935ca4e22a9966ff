/*
 * Chooses one of the level's views by its number of flasks and leaves only that view's camera
 * active.
 */
#include "game/systems/ViewChangingSystem.hpp"

#include "engine/core/World.hpp"
#include "game/configs/LevelConfig.hpp"

void ViewChangingSystem::OnInit() {
    int flasks = static_cast<int>(game->levelConfig->Puzzles().size());
    // The limit itself still counts as normal: with 8, eight flasks give 0 and nine give 1.
    int variant = countTillNextVariant < flasks ? 1 : 0;
    game->background = engine::Instantiate(backgroundTemplate, backgroundHolder);
    SwitchView(variant);
}

void ViewChangingSystem::SwitchView(int variant) {
    game->viewVariant = variant;
    for (engine::Camera* camera : cameras) {
        camera->gameObject()->SetActive(false);
    }
    // `at` throws for a variant without a camera.
    game->camera = cameras.at(static_cast<size_t>(variant));
    game->camera->gameObject()->SetActive(true);
}
