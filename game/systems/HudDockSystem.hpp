#pragma once
#include <glm/vec2.hpp>

#include "framework/GameSystemWithScreen.hpp"
#include "game/ui/GameUIScreen.hpp"

class TutorialUIScreen;

// Fits the HUD's dock to the board: the dock rises from the bottom of the screen to where the
// board's near edge lies on it, covering that edge, so the board ends on the dock instead of in a
// hard line over an empty band, on every screen shape and for either camera. It is never lower
// than the buttons need, nor higher than `highest` of the canvas. The tutorial's panels take the
// same place. Followed again whenever the screen changes shape.
class HudDockSystem : public Zolvan::GameSystemWithScreen<GameUIScreen>,
                      public Zolvan::IIniting,
                      public Zolvan::IRunning {
public:
    void OnInit() override;
    void OnRun() override;

    // The board's near edge, in canvas units above the bottom of the canvas; 0 with no board.
    float BoardEdgeHeight() const;

    // Canvas units of the dock that lie over the board.
    float overlap = 30.0f;
    // The most of the canvas's height the dock may take.
    float highest = 0.36f;

private:
    void Fit();

    glm::ivec2 fittedFor_{0, 0};
    TutorialUIScreen* tutorial = nullptr;
};
