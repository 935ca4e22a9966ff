#pragma once
#include "framework/Bootstrap.hpp"
#include "framework/GameSystem.hpp"

// Moves the game from its first state into the in-game state as soon as the scene starts.
class SwitchToGameSystem : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override { Zolvan::Bootstrap::ChangeGameState(EGamestate::Game); }
};
