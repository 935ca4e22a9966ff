#include "framework/GameState.hpp"

#include "framework/UIManager.hpp"
#include "framework/ZovidozaExtensions.hpp"

namespace Zolvan {

GameState::GameState(EGamestate type, bool isRestarting,
                     const std::vector<engine::Component*>& systems)
    : isRestarting_(isRestarting), type_(type) {
    systems_.reserve(systems.size());
    for (engine::Component* component : systems) {
        systems_.push_back(dynamic_cast<IGameSystem*>(component));
    }
    Setup();
}

void GameState::Setup() {
    for (IGameSystem* system : systems_) {
        if (auto* running = dynamic_cast<IRunning*>(system)) {
            runningSystems_.push_back(running);
        }
    }
}

template <class T>
void GameState::Perform() {
    // Indexed: an OnInit may change the game state, which activates another state in between.
    for (size_t i = 0; i < systems_.size(); ++i) {
        ZovidozaExtensions::PerformAction<T>(systems_[i]);
    }
}

void GameState::Activate() {
    UIManager::OpenScreen(type_);
    if (isRestarting_ || !isInited_) {
        Perform<IIniting>();
        isInited_ = true;
    }
}

void GameState::Deactivate() {
    if (isRestarting_ && isInited_) {
        // Cleared first: a state change made from inside a dispose deactivates this state
        // again, which must then find nothing left to dispose.
        isInited_ = false;
        Perform<IDisposing>();
    }
}

}  // namespace Zolvan
