/*
 * Draws the gift's progress in one of three ways. Display tests giftLost first because a lost gift
 * also has a value of 0 and would otherwise be hidden instead of labelled. The `animated` flag
 * lets the fill, the rays and the percentage count start together and only once.
 */
#include "game/ui/NextV2GiftUI.hpp"

#include <cmath>

#include "engine/tween/TweenManager.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/SettingsSingleton.hpp"

void NextV2GiftUI::Display(const PlayerRewardingDTO& data, float animationSpeed) {
    if (data.giftLost) {
        GiftLost(data);
    } else if (data.giftValue == 0.0f) {
        Hide();
    } else {
        Usual(data, animationSpeed);
    }
}

void NextV2GiftUI::GiftLost(const PlayerRewardingDTO&) {
    // The count from Usual writes to this same text, so it must be over by now or its next step
    // would replace the word.
    percentText->text = game::PlayerText("reward.giftLost", "LOST");
}

void NextV2GiftUI::Hide() {
    giftImage->transform()->parent()->gameObject()->SetActive(false);
    percentText->gameObject()->SetActive(false);
    giftShine->SetActive(false);
}

void NextV2GiftUI::Usual(const PlayerRewardingDTO& data, float animationSpeed) {
    // A later redraw, say after the coins change, would otherwise restart the fill from
    // lastGiftValue and set a second rotation on the rays.
    if (animated) {
        return;
    }
    animated = true;
    giftImage->fillAmount = data.lastGiftValue;
    engine::Tweens().Fill(giftImage, data.giftValue, animationSpeed).SetEase(engine::Ease::Linear);
    // The rays behind stand still for a player who wants less motion.
    if (!SettingsSingleton::ReduceMotion()) {
        engine::Tweens()
            .LocalRotate(projectors->transform(), {0.0f, 0.0f, -360.0f}, rotationSpeed,
                         engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    engine::Weak<engine::Text> text(percentText);
    engine::Tweens()
        .Value(data.lastGiftValue, data.giftValue, animationSpeed,
               [text](float value) {
                   if (text) {
                       text->text = Percent(value);
                   }
               })
        .SetEase(engine::Ease::Linear);
}

std::string NextV2GiftUI::Percent(float value) {
    // Rounds to the nearest whole number, so 0.996 already reads 100% although only exactly 1
    // counts as a full gift.
    return std::to_string(std::lround(value * 100.0f)) + "%";
}
