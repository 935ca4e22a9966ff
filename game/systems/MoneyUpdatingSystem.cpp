#include "game/systems/MoneyUpdatingSystem.hpp"

#include "framework/Bootstrap.hpp"
#include "framework/signals/Signals.hpp"
#include "game/signals/OnSkinBought.hpp"
#include "game/systems/AnimateCoinsSystem.hpp"

void MoneyUpdatingSystem::OnInit() {
    Zolvan::Signals::Get<OnSkinBought>().AddListener(
        [this](VisualType type, const std::string& id, int price) {
            OnSkinBoughtAdapter(type, id, price);
        },
        1);
    UpdateMoney();
}

void MoneyUpdatingSystem::UpdateMoney() {
    // The count-up of the level start would otherwise go on to an amount of the past.
    if (auto* coins = Zolvan::Bootstrap::GetSystem<AnimateCoinsSystem>()) {
        coins->StopCounting(screen->MoneyText());
    }
    screen->UpdateMoneyText(player->currency.money);
}
