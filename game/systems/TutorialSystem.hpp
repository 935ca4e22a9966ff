#pragma once
#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"

class FlaskComponent;

// Shows the tutorial overlay on the first levels; on the very first, the hint changes once the
// player taps a flask.
class TutorialSystem : public Zolvan::GameSystemWithScreen<TutorialUIScreen>,
                       public Zolvan::IIniting {
public:
    void OnInit() override;
    void ChangeHint(FlaskComponent* flask);

    // Set with the scene.
    int untillLevel = 2;
};
