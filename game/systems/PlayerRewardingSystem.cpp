/*
 * Pays the level's coins when the reward screen opens and lets the player take more. OnInit wires
 * the buttons, then draws, pays and shows the sum. The bonus click, directly or after a rewarded
 * video, reaches OnX10Success, whose task adds the rest, animates it and leaves through
 * RateusSystem.
 */
#include "game/systems/PlayerRewardingSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "game/services/AdsSingleton.hpp"
#include "game/systems/AnimateCoinsSystem.hpp"
#include "game/systems/RateusSystem.hpp"

void PlayerRewardingSystem::OnInit() {
    bool rate = RateusSystem::IsRateDue();
    screen->SkipButton()->onClick.AddListener([rate] { RateusSystem::LeaveRewardScreen(rate); });
    bool freePlay = player->level < freeLevels;
    if (freePlay) {
        screen->GetX10Button()->onClick.AddListener([this] { OnX10Success(); });
    } else {
        std::string placement = "x" + std::to_string(adMult) + "_gold";
        // The weak handle lets a click find out that this system is gone instead of using a
        // dangling pointer.
        engine::Weak<PlayerRewardingSystem> self(this);
        screen->GetX10Button()->onClick.AddListener([self, placement] {
            AdsSingleton* ads = AdsSingleton::Instance();
            if (ads && self) {
                ads->ShowRewarded(self.Get(), &PlayerRewardingSystem::OnX10Success, placement);
            }
        });
    }
    money = Zolvan::ZovidozaExtensions::FromMinMax(currencyConfig->MinMaxCurrency());
    player->currency.Add(money);
    screen->Display(RatingIndex(*game, actionsPerFlask), money, freePlay, adMult);
}

int PlayerRewardingSystem::RatingIndex(const Zolvan::GameData& game, int actionsPerFlask) {
    // With 5 actions and 4 flasks a step is 40 commands, so 85 commands give 2; no flasks gives 0,
    // not a division by zero.
    int perStep = 2 * actionsPerFlask * static_cast<int>(game.flasks.size());
    return perStep == 0 ? 0 : static_cast<int>(game.moveCommands.size()) / perStep;
}

void PlayerRewardingSystem::OnX10Success() {
    engine::StartTask(this, X10Success());
}

engine::Task PlayerRewardingSystem::X10Success() {
    screen->GetX10Button()->gameObject()->SetActive(false);
    screen->SkipButton()->gameObject()->SetActive(false);
    // OnInit already paid the single sum: 20 coins at adMult 5 add 80 here.
    player->currency.Add(int64_t{money} * (adMult - 1));
    if (auto* coins = Zolvan::Bootstrap::GetSystem<AnimateCoinsSystem>()) {
        coins->Animate(Zolvan::CurrencyData::Saturated(int64_t{money} * adMult), money,
                       animationTime, screen->MoneyText(), "+{0}");
    }
    co_await engine::Delay{animationTime + waitTime};
    RateusSystem::LeaveRewardScreen(RateusSystem::IsRateDue());
}
