/*
 * Spreads one reward record over the rating image, the three groups and the coin text. UpdateUI
 * may run again whenever the record changes, so it must bear repeats: HandleMoney compares the
 * coins with lastMoney and starts a count only on a change.
 */
#include "game/ui/NextUIScreenV2.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "game/content/PlayerText.hpp"

void NextUIScreenV2::UpdateUI(const PlayerRewardingDTO& data) {
    if (successImage && !successSprites.empty()) {
        int last = static_cast<int>(successSprites.size()) - 1;
        // With three sprites last is 2, so a result of 5 shows sprite 2 and a negative one sprite
        // 0.
        successImage->sprite =
            successSprites[static_cast<size_t>(std::clamp(data.result, 0, last))];
        successImage->SetNativeSize();
    }
    openedGiftGroup->Display(data, animationSpeed);
    buttonsGroup->Display(data, skipButtonsDelay);
    giftGroup->Display(data, animationSpeed);
    HandleMoney(data.coins);
}

void NextUIScreenV2::HandleMoney(int money) {
    if (money == lastMoney) {
        return;
    }
    engine::Weak<engine::Text> text(coinsText);
    engine::Tweens()
        .Value(lastMoney, money, animationSpeed,
               [text](int value) {
                   if (text) {
                       text->text = "+" + game::PlayerNumber(value);
                   }
               })
        .SetEase(engine::Ease::Linear);
    // Stored when the count starts, not when it ends, so a redraw with the same coins during the
    // count starts no second one.
    lastMoney = money;
}
