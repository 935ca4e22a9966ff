#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "framework/EGamestate.hpp"
#include "framework/IGameSystem.hpp"

namespace Zolvan {

// One game state: its systems in configured order, the running ones among them, and whether
// they are initialised. Activation opens the state's screen and initialises the systems on the
// first activation (on every activation when restarting); deactivating a restarting state
// disposes them.
class GameState {
public:
    GameState(EGamestate type, bool isRestarting, const std::vector<engine::Component*>& systems);

    void Activate();
    void Deactivate();

    bool IsInited() const { return isInited_; }
    EGamestate Type() const { return type_; }
    bool IsRestarting() const { return isRestarting_; }
    // An entry is null where the configured component implements no lifecycle interface.
    const std::vector<IGameSystem*>& Systems() const { return systems_; }
    const std::vector<IRunning*>& RunningSystems() const { return runningSystems_; }

private:
    void Setup();
    template <class T>
    void Perform();

    std::vector<IGameSystem*> systems_;
    std::vector<IRunning*> runningSystems_;
    bool isInited_ = false;
    bool isRestarting_;
    EGamestate type_;
};

}  // namespace Zolvan
