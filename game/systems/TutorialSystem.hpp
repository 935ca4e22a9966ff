#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"

class LevelFinishingSystem;
class MovingBallsSystem;

// Shows the tutorial overlay on the first levels. On the very first, the hint follows the play:
// how to lift a ball while none is lifted, where to drop it while one is, none once the level is
// won.
class TutorialSystem : public Zolvan::GameSystemWithScreen<TutorialUIScreen>,
                       public Zolvan::IIniting,
                       public Zolvan::IRunning {
public:
    void OnInit() override;
    void OnRun() override;
    // Shows the hint for what the player does next.
    void ChangeHint();

    // Set with the scene.
    int untillLevel = 2;

private:
    static constexpr int kLiftHint = 0;
    static constexpr int kDropHint = 1;
    static constexpr int kNoHint = -1;

    MovingBallsSystem* mover = nullptr;
    LevelFinishingSystem* finishing = nullptr;
    int shown = kNoHint;
};
