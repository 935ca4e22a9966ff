#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/configs/SoftCurrencyConfig.hpp"
#include "game/ui/NextUIScreen.hpp"

// The level reward: grants the level's coins at once, shows the rating and offers the coins
// multiplied for a rewarded video (free on the first levels).
class PlayerRewardingSystem : public Zolvan::GameSystemWithScreen<NextUIScreen>,
                              public Zolvan::IIniting {
public:
    void RegisterInjections(Zolvan::InjectionTable& table) override {
        GameSystemWithScreen::RegisterInjections(table);
        table.Field(currencyConfig);
    }

    void OnInit() override;
    // Grants the bonus and leaves the screen a little later.
    void OnX10Success();

    int Money() const { return money; }
    // Whole steps of `actionsPerFlask` moves per flask; every move is a lift and a drop.
    static int RatingIndex(const Zolvan::GameData& game, int actionsPerFlask);

    // Set with the scene.
    int actionsPerFlask = 5;
    int freeLevels = 2;
    float animationTime = 1.0f;
    float waitTime = 0.5f;
    int adMult = 5;

private:
    engine::Task X10Success();

    SoftCurrencyConfig* currencyConfig = nullptr;
    int money = 0;
};
