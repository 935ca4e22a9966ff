#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Clock.hpp"
#include "framework/Injectable.hpp"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class LevelConfig;
class FlaskComponent;
class MoveCommand;
class VisualsConfig;
enum class VisualType : int32_t;

namespace Zolvan {

// The record of the level being played, made anew at every start-up and shared by every system.
// It points at objects of the current scene and dies with it.
class GameData : public Injectable {
public:
    engine::Camera* camera = nullptr;
    LevelConfig* levelConfig = nullptr;
    std::vector<FlaskComponent*> flasks;
    // The move history, most recent at the back.
    std::vector<std::shared_ptr<MoveCommand>> moveCommands;
    // An undo or the win is playing: taps on flasks are ignored and the level is not tested.
    bool isBusy = false;
    // The moving system is working off its queue of taps; taps on flasks queue behind it.
    bool isMoving = false;
    // Whether anything still plays on the board (a move, an undo or the win): what a player, or a
    // script, waits out before the board is still.
    bool BoardBusy() const { return isBusy || isMoving; }
    int32_t viewVariant = 0;
    engine::UtcTime startTime{};
    std::map<VisualType, VisualsConfig*> skins;
    engine::GameObject* background = nullptr;
    engine::GameObject* plane = nullptr;
};

}  // namespace Zolvan
