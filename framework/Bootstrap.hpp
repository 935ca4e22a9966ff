#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
    // clears the pools. A record the store refused stays in play for the next level (reading the
    // store again would throw away what was earned) and is saved again with the next save.
    static void GameRestart(int sceneIndex);
    // Saves the record as leaving the game now must leave it, and changes nothing else: for a
    // clean exit, and for a platform that may end the game without one (a browser dropping a
    // page in the background). That is the record set with KeepOnExit while there is one, else
    // the record in play. False when there is no record yet or the store refused it.
    static bool SavePlayerData();
    // Until the next restart, leaving the game keeps `record` instead of the record in play: the
    // reward screens pay into the record in play before the level they lead to begins, and
    // leaving in between must yield no more than finishing the level would.
    static void KeepOnExit(const PlayerData& record);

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
    // What leaving the game keeps while it differs from the record in play.
    static std::optional<PlayerData> exitRecord;
    // The world whose last restart could not save the record in play (0: none).
    static uint32_t unsavedIn;
};

}  // namespace Zolvan
