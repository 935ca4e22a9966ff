#include "framework/Bootstrap.hpp"

#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/ConfigurationError.hpp"
#include "framework/GameStateInstaller.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "framework/PlayerDataInstaller.hpp"
#include "framework/SaveExtension.hpp"
#include "framework/ZovidozaExtensions.hpp"
#include "framework/pooling/PoolInstaller.hpp"
#include "framework/pooling/PoolingSystem.hpp"
#include "framework/signals/Signals.hpp"

namespace Zolvan {

std::shared_ptr<PlayerData> Bootstrap::playerData;
std::unique_ptr<FSMProcessor<GameState>> Bootstrap::fsm;
std::map<std::type_index, GameSystem*> Bootstrap::systems;
std::unique_ptr<GameData> Bootstrap::gameData;
std::optional<PlayerData> Bootstrap::exitRecord;
uint32_t Bootstrap::unsavedIn = 0;

namespace {
template <class T>
T* FindInstaller(engine::GameObject* root, const char* name) {
    T* installer = root->GetComponentInChildren<T>();
    if (!installer) {
        ConfigurationError(std::string("no ") + name + " on or below \"" + root->name() + "\"");
    }
    return installer;
}
}  // namespace

void Bootstrap::InitSystems() {
    // A configuration error met by any step (or by the UI manager before) stops the start-up.
    if (engine::World::Current().application().failed()) {
        return;
    }
    // The order matters, and || ends the chain at the first false, so no step runs on the results
    // of a failed one.
    if (!CreatePools() || !ResolveSystems() || !LoadPlayerData() || !HandleGameStates() ||
        !HandleInjections() || !HandleCamerasFOV()) {
        return;
    }
    // The first state is activated last, when its systems have been injected and the cameras
    // fitted.
    fsm->State()->Activate();
}

bool Bootstrap::CreatePools() {
    auto* installer = FindInstaller<Pooling::PoolInstaller>(gameObject(), "PoolInstaller");
    if (!installer) {
        return false;
    }
    installer->Init();
    return true;
}

bool Bootstrap::ResolveSystems() {
    systems.clear();
    for (GameSystem* system : engine::World::Current().FindObjectsOfType<GameSystem>()) {
        // typeid on the dereferenced pointer gives the concrete class, not GameSystem, which is
        // why GetSystem finds a system only by its exact class.
        auto [it, added] = systems.emplace(std::type_index(typeid(*system)), system);
        if (!added) {
            ConfigurationError("the game systems on \"" + it->second->gameObject()->name() +
                               "\" and \"" + system->gameObject()->name() +
                               "\" are of the same class");
            systems.clear();
            return false;
        }
    }
    return true;
}

bool Bootstrap::LoadPlayerData() {
    auto* installer = FindInstaller<PlayerDataInstaller>(gameObject(), "PlayerDataInstaller");
    if (!installer) {
        return false;
    }
    exitRecord.reset();
    // The record in play is the truth while the store has refused it, unless the store could not
    // even be read at the start: then this run began from a new record, and the stored one may
    // read now.
    const bool keep = playerData && unsavedIn == engine::World::Current().serial() &&
                      !SaveExtension::Unread(saveKey);
    if (!keep) {
        playerData = std::make_shared<PlayerData>(installer->InstallData(saveKey));
    }
    unsavedIn = 0;
    return true;
}

bool Bootstrap::HandleGameStates() {
    auto* installer = FindInstaller<GameStateInstaller>(gameObject(), "GameStateInstaller");
    if (!installer) {
        return false;
    }
    fsm = installer->InstallGameStates();
    return fsm != nullptr;
}

bool Bootstrap::HandleInjections() {
    auto* installer = FindInstaller<InjectionsInstaller>(gameObject(), "InjectionsInstaller");
    if (!installer) {
        return false;
    }
    // The record must exist before Inject, which receives plain pointers; ownership stays with the
    // static members here.
    gameData = std::make_unique<GameData>();
    std::vector<GameSystem*> all;
    all.reserve(systems.size());
    // The map is sorted by type_index, so the systems are handed over in an order unrelated to the
    // scene's and not to be relied on.
    for (const auto& [type, system] : systems) {
        all.push_back(system);
    }
    installer->Inject(all, {config, playerData.get(), gameData.get()});
    return true;
}

bool Bootstrap::HandleCamerasFOV() {
    auto* installer = FindInstaller<CameraInstaller>(gameObject(), "CameraInstaller");
    if (!installer) {
        return false;
    }
    installer->Process();
    return true;
}

void Bootstrap::Update() {
    if (!fsm || !fsm->State() || !fsm->State()->IsInited()) {
        return;
    }
    // The current state is read afresh before every call: a system that changes the state goes
    // on with the next position of the new state's list.
    for (size_t i = 0; fsm && i < fsm->State()->RunningSystems().size(); ++i) {
        // If the system at index 1 changes the state, the next call is index 2 of the new list,
        // whose entries 0 and 1 first run in the next frame. A new list of two or fewer ends the
        // loop.
        fsm->State()->RunningSystems()[i]->OnRun();
    }
}

void Bootstrap::OnDestroy() {
    // The machine, the system map and the signal listeners point into this scene; nothing may
    // reach them after it (a reload has cleared the listeners already; a world that ends has not).
    fsm.reset();
    systems.clear();
    gameData.reset();
    Signals::Clear();
}

void Bootstrap::ChangeGameState(EGamestate type) {
    if (!fsm || !fsm->State()) {
        engine::Log::Error("No game state machine to change state in");
        return;
    }
    // The old state is left while it is still current. After the change State() is read again, so
    // a refused change activates the old state anew.
    fsm->State()->Deactivate();
    fsm->ChangeState(
        ZovidozaExtensions::GetName(type).value_or(std::to_string(static_cast<int>(type))));
    fsm->State()->Activate();
}

void Bootstrap::GameRestart(int sceneIndex) {
    for (const auto& [type, system] : std::map(systems)) {
        ZovidozaExtensions::PerformAction<IDisposing>(dynamic_cast<IGameSystem*>(system));
    }
    exitRecord.reset();
    const bool saved = SavePlayerData();
    unsavedIn = saved || !playerData ? 0 : engine::World::Current().serial();
    engine::World::Current().LoadScene(sceneIndex);
    Pooling::PoolingSystem::Clear();
}

bool Bootstrap::SavePlayerData() {
    const PlayerData* record = exitRecord ? &*exitRecord : playerData.get();
    return record && SaveExtension::Save(*record, saveKey);
}

void Bootstrap::KeepOnExit(const PlayerData& record) {
    exitRecord = record;
}

}  // namespace Zolvan
