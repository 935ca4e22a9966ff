#pragma once
#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"
#include "game/configs/PlayerSettings.hpp"

// The settings, opened on top of the level from the HUD's gear: a switch each for sound,
// vibration, less motion and the balls' colour symbols, the balls' speed (slow, normal or
// fast) and the language, each change applied and stored at once. The board waits underneath,
// untouched, until the screen is closed; a new language builds the scene again in its words,
// which starts the level afresh.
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
    // Shows the motion in force: the player's choice, or the platform's wish until they choose.
    Toggle reduceMotion;
    Toggle symbols;
    // Slow, normal and fast.
    std::array<engine::Button*, 3> speedButtons{};
    // Shows the language spoken, in its own name; a press moves to the next one.
    engine::Button* languageButton = nullptr;
    engine::Button* closeButton = nullptr;
    // Says that the last change could not be stored.
    engine::GameObject* note = nullptr;
    // Balls of the first colours of the selected ball skin, each with its symbol.
    engine::GameObject* symbolsPreview = nullptr;
    const engine::Sprite* onSprite = nullptr;
    const engine::Sprite* offSprite = nullptr;
    // The speed choices' panels, and the chosen one's.
    const engine::Sprite* choiceSprite = nullptr;
    const engine::Sprite* chosenSprite = nullptr;

private:
    // Flips one setting of the player's.
    void Change(bool PlayerSettings::*setting);
    void ChangeMotion();
    void ChangeSpeed(GameSpeed speed);
    void ChangeLanguage();
    void Show(const Toggle& toggle, bool on) const;
};
