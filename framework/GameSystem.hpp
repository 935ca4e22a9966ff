#pragma once
#include "engine/core/Component.hpp"
#include "framework/GameConfig.hpp"
#include "framework/GameData.hpp"
#include "framework/IGameSystem.hpp"
#include "framework/InjectionTable.hpp"
#include "framework/PlayerData.hpp"

namespace Zolvan {

// Base of every game system. The shared records and the level catalogue reach it by injection at
// start-up, before any OnInit runs.
class GameSystem : public engine::Component {
public:
    // Registers the fields that injection may fill. A system with fields of its own overrides
    // this, calls its base first, then adds them.
    virtual void RegisterInjections(InjectionTable& table) {
        table.Field(player);
        table.Field(config);
        table.Field(game);
    }

protected:
    PlayerData* player = nullptr;
    GameConfig* config = nullptr;
    GameData* game = nullptr;
};

}  // namespace Zolvan
