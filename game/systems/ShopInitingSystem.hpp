#pragma once
#include <string>

#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/ui/ShopUIScreen.hpp"

// The rules of the shop state: buying and selecting skins, bonus coins for a rewarded video,
// and the switch between the game camera and the shop's.
class ShopInitingSystem : public Zolvan::GameSystemWithScreen<ShopUIScreen>,
                          public Zolvan::IIniting,
                          public Zolvan::IDisposing {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystemWithScreen::RegisterInjections(table);
        table.Field(skinsConfig);
    }

    // On every entry: the screen is built on the first one after a scene load.
    void OnInit() override;
    // On every exit.
    void OnDispose() override { SwitchCamera(false); }
    void SwitchCamera(bool toShop);
    void UpdateSkins();
    void UpdateMoney();
    void OnSkinBought(VisualType type, const std::string& id, int price);
    void OnSkinSelected(VisualType type, const std::string& id);
    void OnBonusMoney();

    // Set with the scene.
    engine::GameObject* shopCamera = nullptr;
    int bonusMoney = 0;
    bool showButtonOnTop = false;
    int startPrice = 0;
    int increasePrice = 0;

private:
    bool isInited = false;
    GameSkinsConfig* skinsConfig = nullptr;
};
