/*
 * Fills in a bonus button's texts and, in free play only, swaps its picture and moves both texts
 * to their free-play places.
 */
#include "game/ui/NextUIADBonusButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

void NextUIADBonusButton::UpdateText(int mult, int reward, bool freeplay) {
    if (multText) {
        // The caller passes the final amount: a multiplier of 10 with a reward of 500 reads "Get
        // x10" and "500".
        multText->text = "Get x" + std::to_string(mult);
    }
    if (rewardText) {
        rewardText->text = std::to_string(reward);
    }
    if (!freeplay) {
        return;
    }
    if (auto* image = gameObject()->GetComponent<engine::Image>()) {
        image->sprite = freeplaySprite;
    }
    if (rewardHolder) {
        rewardHolder->anchoredPosition = rewardHolderFreeplayPosition;
    }
    if (multText) {
        if (auto* rect = multText->gameObject()->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition = multTextFreeplayPosition;
        }
    }
}
