#pragma once
#include <string>
#include <vector>

#include "framework/GameSystem.hpp"
#include "game/configs/GameSkinsConfig.hpp"

// Reconciles the saved skin ids with the catalogue (base skins for a new player) and keeps
// GameData.skins, the selected skin of each type.
class SkinLoadingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystem::RegisterInjections(table);
        table.Field(skinsConfig);
    }

    void OnInit() override;
    void HandleDictinary();
    void OnSkinSelectedAdapter(VisualType type, const std::string& id);

    // Set with the scene: the default skin of each type, Ball, Plane, Background.
    std::vector<VisualsConfig*> baseSkins;

private:
    GameSkinsConfig* skinsConfig = nullptr;
};
