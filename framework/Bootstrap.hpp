#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Component.hpp"
#include "engine/core/Log.hpp"
#include "framework/EGamestate.hpp"
#include "framework/FSMProcessor.hpp"
#include "framework/GameConfig.hpp"
#include "framework/GameState.hpp"
#include "framework/GameSystem.hpp"
#include "framework/PlayerData.hpp"

namespace Zolvan {

// The single entry component of the game scene. Its start-up call runs after every other
// component's (execution order 500): it creates the pools, collects the systems, loads the player
// record, builds the game states, injects the records and assets, fits the cameras and activates
// the first state. Its frame tick runs the current state's running systems.
class Bootstrap : public engine::Component {
public:
    static constexpr const char* saveKey = "saveKey";

    int ExecutionOrder() const override { return 500; }

    // Leaves the current state and enters the named one (or the old one again when refused).
    static void ChangeGameState(EGamestate type);
    // Disposes every system, saves the player record, reloads the scene after this frame and
    // clears the pools.
    static void GameRestart(int sceneIndex);
    // Saves the player record as it stands, and changes nothing else: for a platform that may
    // end the game without a clean exit (a browser dropping a page in the background). False
    // when there is no record yet or the store refused it.
    static bool SavePlayerData();

    // The system of exactly class T; null (with an error line) when the scene has none.
    template <class T>
    static T* GetSystem() {
        auto it = systems.find(std::type_index(typeid(T)));
        if (it == systems.end()) {
            engine::Log::Error(std::string("No game system of class ") + typeid(T).name());
            return nullptr;
        }
        return static_cast<T*>(it->second);
    }

    // Authored with the scene.
    GameConfig* config = nullptr;

    // This scene's record of the run (automation reads the board from it); null before the
    // start-up and after the scene is gone.
    static GameData* CurrentGameData() { return gameData.get(); }

    // Outlive a scene load; the next start-up overwrites them.
    static std::shared_ptr<PlayerData> playerData;
    static std::unique_ptr<FSMProcessor<GameState>> fsm;
    static std::map<std::type_index, GameSystem*> systems;

protected:
    void Start() override { InitSystems(); }
    void Update() override;
    void OnDestroy() override;

private:
    void InitSystems();
    bool CreatePools();
    bool ResolveSystems();
    bool LoadPlayerData();
    bool HandleGameStates();
    bool HandleInjections();
    bool HandleCamerasFOV();

    // Made by every start-up and handed to every system; it dies with the scene.
    static std::unique_ptr<GameData> gameData;
};

}  // namespace Zolvan
