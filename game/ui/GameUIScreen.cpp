/*
 * Fills in the HUD's texts and shows, hides or locks its buttons and the dead-end notice. The
 * notice's buttons have no action of their own: Subscribe passes their clicks to the matching HUD
 * buttons, and OfferDeadEndWays shows them by the state of those same buttons. Scene pointers are
 * tested before use, so an unset one is skipped.
 */
#include "game/ui/GameUIScreen.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/UIManager.hpp"
#include "game/content/PlayerText.hpp"

void GameUIScreen::UpdateLevelText(int level) {
    if (levelText) {
        // Levels count from zero here, so level 0 is shown as 1.
        levelText->text =
            game::PlayerText("hud.level", "Level {0}", {game::PlayerNumber(level + 1)});
    }
}

void GameUIScreen::UpdateMoneyText(int money) {
    if (moneyText) {
        moneyText->text = game::PlayerNumber(money);
    }
}

void GameUIScreen::HideAllButtons() {
    for (engine::Button* button : {restartButton, undoButton, bonusFlaskButton, shopButton}) {
        if (button) {
            button->gameObject()->SetActive(false);
        }
    }
}

void GameUIScreen::ShowHintCost(bool video) {
    if (hintCostBadge) {
        hintCostBadge->SetActive(video);
    }
}

void GameUIScreen::ShowDeadEnd(bool shown) {
    if (deadEndNotice && deadEndNotice->activeSelf() != shown) {
        deadEndNotice->SetActive(shown);
    }
}

void GameUIScreen::OfferDeadEndWays(bool undoable) {
    auto offer = [](engine::Button* way, engine::Button* hud, bool useful) {
        if (!way) {
            return;
        }
        // A HUD button that is unset, locked or hidden, even through a parent, hides its
        // counterpart. This is read once per call, so a later LockAtWin or HideAllButtons shows
        // here only at the next call.
        const bool shown =
            useful && hud && hud->interactable && hud->gameObject()->activeInHierarchy();
        if (way->gameObject()->activeSelf() != shown) {
            way->gameObject()->SetActive(shown);
        }
    };
    offer(deadEndUndoButton, undoButton, undoable);
    offer(deadEndRestartButton, restartButton, true);
    offer(deadEndFlaskButton, bonusFlaskButton, true);
}

void GameUIScreen::LockAtWin() {
    // Restart and settings are left out and keep their state.
    for (engine::Button* button :
         {undoButton, hintButton, bonusFlaskButton, shopButton, dailyButton, levelsButton}) {
        if (button) {
            button->interactable = false;
        }
    }
}

void GameUIScreen::Subscribe() {
    for (auto [way, hud] :
         {std::pair{deadEndUndoButton, undoButton}, std::pair{deadEndRestartButton, restartButton},
          std::pair{deadEndFlaskButton, bonusFlaskButton}}) {
        if (way && hud) {
            // The pointer is captured by value, as the listener outlives this loop's variables.
            way->onClick.AddListener([target = hud] { target->Click(); });
        }
    }
    if (shopButton) {
        shopButton->onClick.AddListener(
            [] { Zolvan::Bootstrap::ChangeGameState(EGamestate::Shop); });
    }
    if (settingsButton) {
        settingsButton->onClick.AddListener(
            [] { Zolvan::UIManager::OpenScreenAdditionaly(EGamestate::Settings); });
    }
}
