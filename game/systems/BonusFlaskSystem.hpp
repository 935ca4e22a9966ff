#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

// An extra empty flask for a rewarded video, a few times per level attempt.
class BonusFlaskSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                         public Zolvan::IIniting {
public:
    void OnInit() override;
    void OnButtonPress();
    void OnADSuccess();

    int Flasks() const { return flasks; }

    // Set with the scene.
    int maxFlasks = 3;

private:
    int flasks = 0;
};
