#include "game/scene/GameScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/GameStateInstaller.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "framework/PlayerDataInstaller.hpp"
#include "framework/UIManager.hpp"
#include "framework/pooling/PoolInstaller.hpp"

void RegisterGameScene(engine::World& world) {
    world.RegisterScene(0, [] {
        auto* root = engine::GameObject::Create("Bootstrap");
        root->AddComponent<Zolvan::Bootstrap>();
        auto* installers = engine::GameObject::Create("Installers", root->transform());
        installers->AddComponent<Zolvan::Pooling::PoolInstaller>()->usePooling = false;
        installers->AddComponent<Zolvan::PlayerDataInstaller>();
        auto* states = installers->AddComponent<Zolvan::GameStateInstaller>();
        states->useSceneObjects = false;
        states->firstGameState = EGamestate::Game;
        states->gameStateDatas = {{EGamestate::Game, {}, {EGamestate::Shop}, false}};
        installers->AddComponent<Zolvan::InjectionsInstaller>();
        installers->AddComponent<Zolvan::CameraInstaller>();

        auto* ui = engine::GameObject::Create("UI");
        auto* panel = engine::GameObject::Create("Background", ui->transform());
        ui->AddComponent<Zolvan::UIManager>()->backgroundScreen =
            panel->AddComponent<engine::Image>();
    });
}
