/*
 * Writes the multiplier and reward on the bonus button and, in free play, swaps its sprite and
 * moves both texts to their free-play places.
 */
#include "game/ui/NextUIADBonusButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "game/content/PlayerText.hpp"

void NextUIADBonusButton::UpdateText(int mult, int reward, bool freeplay) {
    if (multText) {
        multText->text = game::PlayerText("reward.multiply", "Get x{0}", {std::to_string(mult)});
    }
    if (rewardText) {
        rewardText->text = game::PlayerNumber(reward);
    }
    // The free look is only ever put on: a later call without free play updates the texts and
    // leaves sprite and positions alone.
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
