#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "framework/EGamestate.hpp"

namespace Zolvan {

// Describes one state by scene layout: its systems are the game systems on its direct children.
class GameStateSetuper : public engine::Component {
public:
    EGamestate Type() const { return type; }
    bool IsRestarting() const { return isRestarting; }
    const std::vector<EGamestate>& AllowedTransitions() const { return allowedTransitions; }

    // Authored with the scene.
    EGamestate type = EGamestate::Menu;
    bool isRestarting = false;
    std::vector<EGamestate> allowedTransitions;
};

}  // namespace Zolvan
