#pragma once
#include <vector>

#include "framework/EGamestate.hpp"

namespace Zolvan {

class GameSystem;

// One state described as a settings record.
struct GameStateData {
    EGamestate type = EGamestate::Menu;
    std::vector<GameSystem*> systems;
    std::vector<EGamestate> allowedTransitions;
    bool isRestarting = false;
};

}  // namespace Zolvan
