#include "game/ui/NextV2ButtonsUI.hpp"

#include "engine/ui/RectTransform.hpp"
#include "framework/Bootstrap.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/systems/PlayerRewardingSystemV2.hpp"
#include "game/systems/RateusSystem.hpp"

namespace {
// A rewarded video whose reward goes to the reward system.
void ShowRewarded(void (PlayerRewardingSystemV2::*reward)(), const char* placement) {
    AdsSingleton* ads = AdsSingleton::Instance();
    PlayerRewardingSystemV2* system = Zolvan::Bootstrap::GetSystem<PlayerRewardingSystemV2>();
    if (ads && system) {
        ads->ShowRewarded(system, reward, placement);
    }
}

void Call(void (PlayerRewardingSystemV2::*action)()) {
    if (auto* system = Zolvan::Bootstrap::GetSystem<PlayerRewardingSystemV2>()) {
        (system->*action)();
    }
}
}  // namespace

void NextV2ButtonsUI::Display(const PlayerRewardingDTO& data, float showDelay) {
    float g = data.giftValue;
    // Multiplied in 64 bits, so a large product is not cut to int before Saturated gets it.
    bonusButtonComponent->UpdateText(
        data.coinsMult, Zolvan::CurrencyData::Saturated(int64_t{data.coins} * data.coinsMult),
        data.freeplay);
    // Once the bonus is received both holders are off, and the buttons in them go with them.
    nextHolder->SetActive(g != 1.0f && !data.bonusCoinsReceived);
    giftHolder->SetActive(g == 1.0f && !data.bonusCoinsReceived);
    nextLevelButton->gameObject()->SetActive(false);
    lostGiftButton->gameObject()->SetActive(false);
    if (g != 0.0f || data.giftLost) {
        if (!data.freeplay) {
            // A gift at 0.4 gets the next-level button after the delay, a full one at 1 the
            // give-up button. In freeplay neither is started; the bonus button there pays out
            // without a video.
            engine::Button* later = g == 1.0f ? lostGiftButton : nextLevelButton;
            engine::StartTask(this, ShowRoutine(later, showDelay));
        }
    } else if (data.giftReceived) {
        if (auto* rect = nextLevelButton->gameObject()->GetComponent<engine::RectTransform>()) {
            rect->anchoredPosition = nextLevelPosition;
        }
        getBonusCoinsButton->gameObject()->SetActive(false);
        nextLevelButton->gameObject()->SetActive(true);
    } else if (!data.freeplay) {
        // No progress to show and nothing received: the level's own way on, as after a visit
        // that fills the gift, so that a player with no video to watch is never held here.
        engine::StartTask(this, ShowRoutine(nextLevelButton, showDelay));
    }
    Subscribe(data);
}

engine::Task NextV2ButtonsUI::ShowRoutine(engine::Button* button, float showDelay) {
    co_await engine::Delay{showDelay};
    button->gameObject()->SetActive(true);
}

void NextV2ButtonsUI::Subscribe(const PlayerRewardingDTO& data) {
    if (subscribed) {
        return;
    }
    if (data.freeplay) {
        getBonusCoinsButton->onClick.AddListener(
            [] { Call(&PlayerRewardingSystemV2::OnRewardingSuccess); });
    } else {
        getBonusCoinsButton->onClick.AddListener([] {
            ShowRewarded(&PlayerRewardingSystemV2::OnRewardingSuccess,
                         "bonus_coins_on_level_complete");
        });
    }
    bool rate = RateusSystem::IsRateDue();
    nextLevelButton->onClick.AddListener([rate] { RateusSystem::LeaveRewardScreen(rate); });
    if (data.freeplay) {
        // Free play has no way past a full gift but opening it: it opens free, as the bonus does.
        getGiftButton->onClick.AddListener([] { Call(&PlayerRewardingSystemV2::OpenGift); });
    } else {
        getGiftButton->onClick.AddListener(
            [] { ShowRewarded(&PlayerRewardingSystemV2::OpenGift, "open_gift"); });
    }
    lostGiftButton->onClick.AddListener([] { Call(&PlayerRewardingSystemV2::LoseGift); });
    subscribed = true;
}
