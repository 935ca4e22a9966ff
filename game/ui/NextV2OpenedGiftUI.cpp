/*
 * Shows the content of a gift once its value has dropped to 0, a skin taking precedence over
 * coins. Both paths may be entered on every redraw, so each remembers what it has shown: lastCoins
 * for the money, preview_ for the skin.
 */
#include "game/ui/NextV2OpenedGiftUI.hpp"

#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/components/SkinPainting.hpp"
#include "game/configs/VisualsConfig.hpp"
#include "game/content/PlayerText.hpp"

void NextV2OpenedGiftUI::Display(const PlayerRewardingDTO& data, float animationSpeed) {
    // A lost gift also comes with 0. With neither skin nor coins it ends in DisplayMoneyGift,
    // where giftCoins equals the initial lastCoins of 0.
    if (data.giftValue != 0.0f) {
        return;
    }
    if (data.skin) {
        DisplaySkinGift(data);
    } else {
        DisplayMoneyGift(data, animationSpeed);
    }
}

void NextV2OpenedGiftUI::DisplayMoneyGift(const PlayerRewardingDTO& data, float animationSpeed) {
    if (data.giftCoins == lastCoins) {
        return;
    }
    // The old amount is kept aside because the tween counts from it after lastCoins has moved on.
    int from = lastCoins;
    lastCoins = data.giftCoins;
    giftMoneyObject->SetActive(true);
    giftMoneyText->transform()->parent()->gameObject()->SetActive(true);
    engine::Weak<engine::Text> text(giftMoneyText);
    engine::Tweens()
        .Value(from, data.giftCoins, animationSpeed,
               [text](int value) {
                   if (text) {
                       text->text = "+" + game::PlayerNumber(value);
                   }
               })
        .SetEase(engine::Ease::Linear);
}

void NextV2OpenedGiftUI::DisplaySkinGift(const PlayerRewardingDTO& data) {
    // One gift, one preview, however often the screen is redrawn.
    if (preview_) {
        return;
    }
    size_t type = static_cast<size_t>(data.skin->SkinType());
    // A type beyond the list, or one with a null template, shows neither label nor holder.
    // preview_ stays empty, so the next redraw tries again.
    if (type >= previewObjects.size() || !previewObjects[type]) {
        return;
    }
    engine::GameObject* instance = engine::Instantiate(previewObjects[type], previewHolder);
    preview_ = instance;
    giftUnlockedText->gameObject()->SetActive(true);
    previewHolder->gameObject()->SetActive(true);
    // Paints the new instance, not the entry in previewObjects, so the template keeps its own
    // look.
    ChangeSkin(instance, data.skin);
}

void NextV2OpenedGiftUI::ChangeSkin(engine::GameObject* preview, const VisualsConfig* config) {
    SkinPainting::PaintPreview(preview, config);
}
