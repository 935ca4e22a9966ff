/*
 * Turns the authored description of the game's states into a state machine keyed by state name.
 * Either setuper objects or settings records are read, and both paths end in the same step: a
 * GameState is built from an ordered list of systems and added with its permitted transitions. The
 * first state the machine refuses ends the build, and the caller then gets null rather than a
 * partly filled machine.
 */
#include "framework/GameStateInstaller.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "framework/GameSystem.hpp"
#include "framework/ZovidozaExtensions.hpp"

namespace Zolvan {

namespace {
// A value without a name falls back to its number as text, so an unnamed state of value 7 is keyed
// "7".
std::string NameOf(EGamestate type) {
    return ZovidozaExtensions::GetName(type).value_or(std::to_string(static_cast<int>(type)));
}
}  // namespace

std::unique_ptr<FSMProcessor<GameState>> GameStateInstaller::InstallGameStates() {
    auto fsm = std::make_unique<FSMProcessor<GameState>>();
    bool ok = useSceneObjects ? ProcessWithSceneObjects(*fsm) : ProcessWithSettings(*fsm);
    if (!ok || !fsm->SetState(NameOf(firstGameState))) {
        return nullptr;
    }
    return fsm;
}

bool GameStateInstaller::ProcessWithSceneObjects(FSMProcessor<GameState>& fsm) {
    std::vector<GameStateSetuper*> setupers =
        getFromScene ? engine::World::Current().FindObjectsOfType<GameStateSetuper>()
                     : gameStateSetupers;
    for (GameStateSetuper* setuper : setupers) {
        if (!setuper) {
            continue;
        }
        std::vector<engine::Component*> systems;
        // Child order becomes the order in which GameState initialises and disposes the systems; a
        // child switched off in the scene contributes none.
        for (engine::Transform* child : setuper->transform()->children()) {
            engine::GameObject* object = child->gameObject();
            if (object->activeSelf()) {
                systems.push_back(object->GetComponent<GameSystem>());
            }
        }
        auto state = std::make_unique<GameState>(setuper->Type(), setuper->IsRestarting(), systems);
        if (!fsm.AddState(NameOf(setuper->Type()), std::move(state),
                          ZovidozaExtensions::GetNames(setuper->AllowedTransitions()))) {
            return false;
        }
    }
    return true;
}

bool GameStateInstaller::ProcessWithSettings(FSMProcessor<GameState>& fsm) {
    for (const GameStateData& data : gameStateDatas) {
        std::vector<engine::Component*> systems(data.systems.begin(), data.systems.end());
        auto state = std::make_unique<GameState>(data.type, data.isRestarting, systems);
        if (!fsm.AddState(NameOf(data.type), std::move(state),
                          ZovidozaExtensions::GetNames(data.allowedTransitions))) {
            return false;
        }
    }
    return true;
}

}  // namespace Zolvan
