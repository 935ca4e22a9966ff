#pragma once
#include <string>

#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/VisualType.hpp"
#include "game/ui/GameUIScreen.hpp"

// Keeps the HUD money text equal to the player's money whenever it changes outside a level: a
// purchase or coins from a video in the shop.
class MoneyUpdatingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                            public Zolvan::IIniting {
public:
    void OnInit() override;
    void UpdateMoney();
    void OnSkinBoughtAdapter(VisualType, const std::string&, int) { UpdateMoney(); }
};
