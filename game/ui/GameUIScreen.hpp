#pragma once
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

// The HUD of a level: caption, money, the restart, undo, bonus-flask and shop buttons, and the
// settings gear.
class GameUIScreen : public Zolvan::UIScreen {
public:
    void UpdateLevelText(int level);
    void UpdateMoneyText(int money);
    void HideAllButtons();
    // The level is won: nothing but restart may leave the board, so undo, the bonus flask and
    // the shop can no longer be pressed.
    void LockAtWin();
    void Subscribe() override;

    engine::Text* MoneyText() const { return moneyText; }
    engine::Button* RestartButton() const { return restartButton; }
    engine::Button* UndoButton() const { return undoButton; }
    engine::Text* UndoCountText() const { return undoCountText; }
    engine::Button* BonusFlaskButton() const { return bonusFlaskButton; }
    engine::Button* ShopButton() const { return shopButton; }
    engine::Button* SettingsButton() const { return settingsButton; }
    // The panel the buttons stand on along the bottom of the screen, and its least height.
    engine::RectTransform* Dock() const { return dock; }
    float DockLeastHeight() const { return dockLeastHeight; }

    // Set with the scene.
    engine::Text* levelText = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Button* restartButton = nullptr;
    engine::Button* undoButton = nullptr;
    // The badge on the undo button with the undos left; the button's caption is another text.
    engine::Text* undoCountText = nullptr;
    engine::Button* bonusFlaskButton = nullptr;
    engine::Button* shopButton = nullptr;
    // Opens the settings on top of the level; shown on every level, the first ones too.
    engine::Button* settingsButton = nullptr;
    engine::RectTransform* dock = nullptr;
    float dockLeastHeight = 0.0f;
};
