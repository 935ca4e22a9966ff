#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/EGamestate.hpp"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
namespace Zolvan {
class GameSystem;
}
class GameAssets;
class SceneValues;

// What a scene load hands to every part while it builds.
struct SceneBuildContext {
    GameAssets& assets;
    engine::Transform* canvas;   // the screen-space UI root (a Canvas)
    engine::Transform* systems;  // parent of the systems' objects
    engine::Camera* shopCamera;  // inactive until the shop switches to it
    // Systems per state, in state order. The in-game state's are all listed by GameScene, in one
    // place; a part appends the systems of the states it builds (the shop, the reward screens).
    std::map<EGamestate, std::vector<Zolvan::GameSystem*>>& stateSystems;
};

// One feature's share of the scene (the shop, the reward screens): its authored components, read
// once from scene.json, and the screens and systems every scene load builds from them.
class ScenePart {
public:
    virtual ~ScenePart() = default;
    // Reads this part's sections of scene.json (SceneValues records the first problem).
    virtual void ReadValues(SceneValues& values) = 0;
    // A problem with the values read (empty when they can be used), named for the author.
    virtual std::string Check() const { return {}; }
    // Builds this load's screens under the canvas and systems under `context.systems`, and adds
    // the systems to their states.
    virtual void Build(SceneBuildContext& context) = 0;
};
