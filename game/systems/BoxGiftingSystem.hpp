#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "framework/GameSystemWithScreen.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/ui/PresentBoxUIScreen.hpp"

// The present box: every won level fills the stored present by a random step; a full one opens
// for a rewarded video into a skin not owned yet or coins, or is lost when skipped.
class BoxGiftingSystem : public Zolvan::GameSystemWithScreen<PresentBoxUIScreen>,
                         public Zolvan::IIniting {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystemWithScreen::RegisterInjections(table);
        table.Field(skinsConfig);
    }

    void OnInit() override;
    // (old progress, new progress up to 1); stores the next progress, 0 once the present is full.
    glm::vec2 HandlePercents();
    void OpenBox();
    static void ChangeSkin(engine::GameObject* preview, const VisualsConfig* config);

    // Set with the scene.
    glm::vec2 presentMinMax{0.18f, 0.19f};
    // Percent chance that an opened present holds coins rather than a skin.
    int moneyChance = 0;
    Zolvan::IntPair moneyRange{40, 101};
    // The preview template of each skin type, indexed by VisualType.
    std::vector<engine::GameObject*> previewObjects;

private:
    GameSkinsConfig* skinsConfig = nullptr;
};
