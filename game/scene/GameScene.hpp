#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonReader.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace Zolvan::Pooling {
class Pool;
class PoolingConfig;
}  // namespace Zolvan::Pooling
class GameAssets;
struct GameScenePrototypes;
class ScenePart;

// The game's one scene (build index 0): a Bootstrap with its installers, every system on its own
// object, the screens, the cameras, the board holders and the persistent services. Its editor
// values come from assets/scene.json, read and checked once when the scene is registered; the
// object templates (flask, ball, planes, background, confetti) are made then too and live for
// the whole run. Must be destroyed before the world, and the assets after it.
class GameScene {
public:
    // Registers the scene; null with one message naming the file and field when the scene values
    // cannot be used.
    static std::unique_ptr<GameScene> Register(engine::World& world, GameAssets& assets,
                                               std::string& error);
    ~GameScene();

    engine::GameObject* flaskTemplate() const { return flaskTemplate_; }
    engine::GameObject* ballTemplate() const { return ballTemplate_; }

private:
    explicit GameScene(GameAssets& assets);
    bool ReadValues(const engine::JsonReader& values, std::string& error);
    void MakeTemplates();
    void MakePools();
    void Build();

    GameAssets& assets_;
    std::unique_ptr<GameScenePrototypes> prototypes_;
    engine::GameObject* flaskTemplate_ = nullptr;
    engine::GameObject* ballTemplate_ = nullptr;
    engine::GameObject* confettiTemplate_ = nullptr;
    engine::GameObject* backgroundTemplate_ = nullptr;
    std::vector<engine::GameObject*> planeTemplates_;
    std::vector<std::unique_ptr<Zolvan::Pooling::Pool>> pools_;
    std::unique_ptr<Zolvan::Pooling::PoolingConfig> poolingConfig_;
    // The features that bring screens and systems of their own (shop, reward screens).
    std::vector<std::unique_ptr<ScenePart>> parts_;
};
