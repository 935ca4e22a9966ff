#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Chooses the level to play from the player's level number, shows its caption, reports the
// start and starts the level's clock.
class LevelLoadingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                           public Zolvan::IIniting {
public:
    void OnInit() override;

    // Set with the scene: where levels are drawn from once the catalogue is exhausted.
    int firstIndexOfRange = 0;
};
