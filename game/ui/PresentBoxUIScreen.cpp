/*
 * Runs the present's screen in two stages, with timed tasks on this component. Display starts the
 * fill, the percentage count and the delayed offer text together; when the count ends,
 * DisplayButtons brings either the next button or the open button, the latter followed by the skip
 * button. Once a gift is opened, DisplayUnlockedGift or DisplayMoneyGift shows its content and
 * HideInfo clears the progress and the offer away.
 */
#include "game/ui/PresentBoxUIScreen.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TweenManager.hpp"
#include "framework/Bootstrap.hpp"
#include "game/content/PlayerText.hpp"
#include "game/services/SettingsSingleton.hpp"
#include "game/systems/ReloadingSystem.hpp"
#include "game/ui/NextV2GiftUI.hpp"

namespace {
// Shared by the next and skip buttons, so passing up a gift leaves by the same way as having none.
// KeepReward is called before the state changes.
void GoOn() {
    ReloadingSystem::KeepReward();
    Zolvan::Bootstrap::ChangeGameState(EGamestate::Next);
}
}  // namespace

void PresentBoxUIScreen::Subscribe() {
    UIScreen::Subscribe();
    nextButton->onClick.AddListener(GoOn);
    skipGiftButton->onClick.AddListener(GoOn);
}

void PresentBoxUIScreen::Display(glm::vec2 percents, glm::vec2 money, int level) {
    presentImage->fillAmount = percents.x;
    engine::Tweens().Fill(presentImage, percents.y, animationTime);
    // The rays behind stand still for a player who wants less motion.
    if (!SettingsSingleton::ReduceMotion()) {
        engine::Tweens()
            .LocalRotate(projectors->transform(), {0.0f, 0.0f, -360.0f}, rotationSpeed,
                         engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    // Both stay hidden until PercentAnimation has finished, so the offer cannot be taken while the
    // present is still filling.
    getGiftButton->gameObject()->SetActive(false);
    skipGiftButton->gameObject()->SetActive(false);
    // Decided once and handed to both tasks, so the offer text and the buttons cannot disagree.
    // Progress from 0.8 to 1.0 is complete, from 0.6 to 0.8 is not.
    bool complete = percents.y >= 1.0f;
    engine::StartTask(this, DisplayRewardText(money, complete));
    engine::StartTask(this, PercentAnimation(percents, complete));
    levelCompletedText->text = complete
                                   ? ""
                                   : game::PlayerText("present.levelDone", "Level {0}\ncompleted!",
                                                      {game::PlayerNumber(level)});
}

engine::Task PresentBoxUIScreen::DisplayRewardText(glm::vec2 money, bool complete) {
    co_await engine::Delay{animationTime};
    // money.y is one past the highest amount, hence the subtraction below: (50, 101) offers 50 to
    // 100.
    giftRewardText->gameObject()->SetActive(complete);
    // The lowest and the highest amount a coin present can hold.
    giftRewardText->text =
        game::PlayerText("present.reward", "Get a unique SKIN\nor {0} - {1} coins",
                         {engine::FormatFloat(money.x), engine::FormatFloat(money.y - 1.0f)});
}

engine::Task PresentBoxUIScreen::PercentAnimation(glm::vec2 percents, bool complete) {
    float elapsed = 0.0f;
    // From 0.4 to 0.6 over one second, an elapsed 0.5 gives a share of 0.5 and "50%". An
    // animationTime of 0 skips the loop, so nothing is divided by zero and the buttons come at
    // once.
    while (elapsed < animationTime) {
        elapsed += engine::World::Current().time().deltaTime;
        // The last frame may pass the duration: the count stops at the new progress.
        float share = std::min(1.0f, elapsed / animationTime);
        float value = percents.x + share * (percents.y - percents.x);
        percentText->text = NextV2GiftUI::Percent(value);
        co_await engine::NextFrame{};
    }
    DisplayButtons(complete);
}

void PresentBoxUIScreen::DisplayButtons(bool complete) {
    nextButton->gameObject()->SetActive(!complete);
    getGiftButton->gameObject()->SetActive(complete);
    // MoneyAnimation also calls this, with false, to bring the next button after the coins are
    // counted; no skip button is wanted then.
    if (complete) {
        engine::StartTask(this, DisplaySkipButton());
    }
}

engine::Task PresentBoxUIScreen::DisplaySkipButton() {
    // With the default times the skip button comes about 3 seconds after Display: 1 for the count
    // and 2 here.
    co_await engine::Delay{timeToSkip};
    skipGiftButton->gameObject()->SetActive(true);
}

void PresentBoxUIScreen::DisplayUnlockedGift() {
    giftUnlockedText->gameObject()->SetActive(true);
    // There is no count to wait for with a skin, so the way on appears at once.
    nextButton->gameObject()->SetActive(true);
    HideInfo();
}

void PresentBoxUIScreen::DisplayMoneyGift(int money) {
    giftMoneyText->transform()->parent()->gameObject()->SetActive(true);
    engine::StartTask(this, MoneyAnimation(money, giftMoneyText, 2.0f));
    giftMoneyObject->SetActive(true);
    HideInfo();
}

engine::Task PresentBoxUIScreen::MoneyAnimation(int money, engine::Text* textmesh, float time) {
    float elapsed = 0.0f;
    while (elapsed < time) {
        elapsed += engine::World::Current().time().deltaTime;
        float share = std::min(1.0f, elapsed / time);
        // In the default rounding mode nearbyint takes halves to the even number: 5 coins at half
        // time are 2.5 and read "+2". At a share of 1 the amount is exact up to 2^24, beyond which
        // a float no longer holds every whole number.
        textmesh->text =
            "+" +
            std::to_string(static_cast<int>(std::nearbyint(share * static_cast<float>(money))));
        co_await engine::NextFrame{};
    }
    DisplayButtons(false);
}

void PresentBoxUIScreen::HideInfo() {
    presentShineObject->SetActive(false);
    percentText->gameObject()->SetActive(false);
    giftRewardText->gameObject()->SetActive(false);
    // Hides the image's parent, so whatever else stands under it goes too.
    presentImage->transform()->parent()->gameObject()->SetActive(false);
    giftButtonsHolder->SetActive(false);
}
