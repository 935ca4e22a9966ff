#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Hides the HUD buttons on the first levels.
class HideButtonsSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                          public Zolvan::IIniting {
public:
    void OnInit() override {
        if (player->level < tillLevel) {
            screen->HideAllButtons();
        }
    }

    // Set with the scene.
    int tillLevel = 2;
};
