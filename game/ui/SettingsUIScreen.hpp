#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"
#include "game/configs/PlayerSettings.hpp"

// The settings, opened on top of the level from the HUD's gear: a switch each for sound,
// vibration and the balls' colour symbols, each change applied and stored at once. The board
// waits underneath, untouched, until the screen is closed.
class SettingsUIScreen : public Zolvan::UIScreen {
public:
    // A switch and the word beside it.
    struct Toggle {
        engine::Button* button = nullptr;
        engine::Text* state = nullptr;
    };

    void Subscribe() override;
    // Shows the settings as they stand.
    void Open() override;
    void Refresh() override;

    // Set with the scene.
    Toggle sound;
    Toggle vibration;
    Toggle symbols;
    engine::Button* closeButton = nullptr;
    // Says that the last change could not be stored.
    engine::GameObject* note = nullptr;
    // Balls of the first colours of the selected ball skin, each with its symbol.
    engine::GameObject* symbolsPreview = nullptr;
    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;

private:
    // Flips one setting of the player's.
    void Change(bool PlayerSettings::*setting);
    void Show(const Toggle& toggle, bool on) const;
};
