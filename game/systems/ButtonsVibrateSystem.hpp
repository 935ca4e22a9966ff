#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// A moment after the level starts, switches on the attention animation of the shop and
// bonus-flask buttons, and keeps it off while the player wants less motion (also when that
// changes in the middle of the level).
class ButtonsVibrateSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                             public Zolvan::IIniting {
public:
    void OnInit() override;
    void Vibrate();

    // Set with the scene.
    float delay = 3.0f;

private:
    engine::Task DelayRoutine();
    // Switches the animations on or off as the settings now say.
    void Apply();

    bool due_ = false;
};
