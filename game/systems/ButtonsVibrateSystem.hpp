#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// A moment after the level starts, switches on the attention animation of the shop and
// bonus-flask buttons.
class ButtonsVibrateSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                             public Zolvan::IIniting {
public:
    void OnInit() override { engine::StartTask(this, DelayRoutine()); }
    void Vibrate();

    // Set with the scene.
    float delay = 3.0f;

private:
    engine::Task DelayRoutine();
};
