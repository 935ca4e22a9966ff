#pragma once
#include "framework/GameSystem.hpp"

// Puts every ball at its slot in its flask, directly, without animation.
class BallPlacingSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override;
    void PlaceBalls();
};
