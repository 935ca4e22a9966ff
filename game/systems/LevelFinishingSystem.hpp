#pragma once
#include "engine/tasks/Task.hpp"
#include "framework/EGamestate.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// Watches the board and, once every flask is complete or empty, plays the win and moves on to
// the reward state (a daily puzzle, which pays nothing, to its own screen instead). A player who
// wants less motion gets the win's sound and haptic without the flasks' dance and the celebration.
class LevelFinishingSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                             public Zolvan::IRunning {
public:
    void OnRun() override;
    void Check();
    void Next();
    void OnVictory();

    // The win has begun; it lasts until the scene is reloaded.
    bool Won() const { return won; }

    // Set with the scene.
    int framesSkip = 4;
    float screenAppearTime = 2.0f;
    EGamestate nextState = EGamestate::Next_v2;

private:
    engine::Task NextTask();

    int counter = 0;
    bool won = false;
};
