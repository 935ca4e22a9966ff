#pragma once
#include <string>

#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/VisualType.hpp"
#include "game/ui/GameUIScreen.hpp"

// Keeps the HUD money text equal to the player's money after a purchase.
class MoneyUpdatingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                            public Zolvan::IIniting {
public:
    void OnInit() override;
    void UpdateMoney() { screen->UpdateMoneyText(player->currency.money); }
    void OnSkinBoughtAdapter(VisualType, const std::string&, int) { UpdateMoney(); }
};
