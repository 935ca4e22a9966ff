#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "framework/FSMProcessor.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"
#include "framework/GameStateSetuper.hpp"

namespace Zolvan {

// Builds every game state from the scene (setupers) or from settings records.
class GameStateInstaller : public engine::Component {
public:
    // The machine with every state and the first one set but not activated; null after a
    // configuration error.
    std::unique_ptr<FSMProcessor<GameState>> InstallGameStates();

    // Authored with the scene.
    EGamestate firstGameState = EGamestate::Menu;
    bool useSceneObjects = true;
    bool getFromScene = true;
    std::vector<GameStateData> gameStateDatas;
    std::vector<GameStateSetuper*> gameStateSetupers;

private:
    bool ProcessWithSceneObjects(FSMProcessor<GameState>& fsm);
    bool ProcessWithSettings(FSMProcessor<GameState>& fsm);
};

}  // namespace Zolvan
