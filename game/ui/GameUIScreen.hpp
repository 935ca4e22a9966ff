#pragma once
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/UIScreen.hpp"

// The HUD of a level: caption, money, the restart, undo, hint, bonus-flask and shop buttons, the
// settings gear and the daily button beside it, and the notice that the board has no way out.
class GameUIScreen : public Zolvan::UIScreen {
public:
    void UpdateLevelText(int level);
    void UpdateMoneyText(int money);
    void HideAllButtons();
    // The level is won: nothing but restart may leave the board, so undo, the hint, the bonus
    // flask, the shop and the daily's buttons can no longer be pressed.
    void LockAtWin();
    void Subscribe() override;

    engine::Text* MoneyText() const { return moneyText; }
    engine::Button* RestartButton() const { return restartButton; }
    engine::Button* UndoButton() const { return undoButton; }
    engine::Text* UndoCountText() const { return undoCountText; }
    engine::Button* BonusFlaskButton() const { return bonusFlaskButton; }
    engine::Button* ShopButton() const { return shopButton; }
    engine::Button* SettingsButton() const { return settingsButton; }
    engine::Button* HintButton() const { return hintButton; }
    // Marks the hint button with the video the next hint costs, or takes the mark off.
    void ShowHintCost(bool video);
    // Shows or hides the notice that the board has no way out.
    void ShowDeadEnd(bool shown);
    // The notice's ways on are the HUD's own, pressed for the player: each one shows while its
    // HUD button could be pressed, and undo only while there is a move to take back.
    void OfferDeadEndWays(bool undoable);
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
    engine::Button* hintButton = nullptr;
    // Beside the gear: the daily puzzle, or during a daily the way back to the levels.
    engine::Button* dailyButton = nullptr;
    engine::Button* levelsButton = nullptr;
    // Shown while the day's board is being made.
    engine::GameObject* dailyPreparing = nullptr;
    // The video badge on the hint button, shown once the free hint is spent.
    engine::GameObject* hintCostBadge = nullptr;
    engine::GameObject* deadEndNotice = nullptr;
    engine::Button* deadEndUndoButton = nullptr;
    engine::Button* deadEndRestartButton = nullptr;
    engine::Button* deadEndFlaskButton = nullptr;
    engine::RectTransform* dock = nullptr;
    float dockLeastHeight = 0.0f;
};
