#include "game/systems/MoneyUpdatingSystem.hpp"

#include "framework/signals/Signals.hpp"
#include "game/signals/OnSkinBought.hpp"

void MoneyUpdatingSystem::OnInit() {
    Zolvan::Signals::Get<OnSkinBought>().AddListener(
        [this](VisualType type, const std::string& id, int price) {
            OnSkinBoughtAdapter(type, id, price);
        },
        1);
    UpdateMoney();
}
