#pragma once
// A small framework scene built in code: a Bootstrap with its five installers, a UI manager with
// a background panel, screens and journaling systems grouped into states by setupers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/GameStateInstaller.hpp"
#include "framework/GameStateSetuper.hpp"
#include "framework/GameSystemWithScreen.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "framework/PlayerDataInstaller.hpp"
#include "framework/UIManager.hpp"
#include "framework/pooling/PoolInstaller.hpp"

namespace test {

// Everything the test systems did, in order: "A.init", "B.run", "A.dispose", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class GameScreen : public Zolvan::UIScreen {};
class ShopScreen : public Zolvan::UIScreen {};
class RateScreen : public Zolvan::UIScreen {};

// A system that journals its calls and can run a hook from any of them.
class JournalSystem : public Zolvan::GameSystem,
                      public Zolvan::IIniting,
                      public Zolvan::IRunning,
                      public Zolvan::IDisposing {
public:
    std::string label;
    std::function<void()> onInit;
    std::function<void()> onRun;
    std::function<void()> onDispose;

    void OnInit() override {
        Journal().push_back(label + ".init");
        if (onInit) {
            onInit();
        }
    }
    void OnRun() override {
        Journal().push_back(label + ".run");
        if (onRun) {
            onRun();
        }
    }
    void OnDispose() override {
        Journal().push_back(label + ".dispose");
        if (onDispose) {
            onDispose();
        }
    }

    Zolvan::PlayerData* Player() const { return player; }
    Zolvan::GameData* Game() const { return game; }
    Zolvan::GameConfig* Config() const { return config; }
};

// Distinct classes, because the scene holds one system per class.
class SystemA : public JournalSystem {};
class SystemB : public JournalSystem {};
class SystemC : public JournalSystem {};
class SystemD : public JournalSystem {};

// Only initialises; no running or disposing.
class InitOnly : public Zolvan::GameSystem, public Zolvan::IIniting {
public:
    void OnInit() override { Journal().push_back("InitOnly.init"); }
};

// Implements no lifecycle interface: collected and injected, never called by states.
class Passive : public Zolvan::GameSystem {};

// Records the screen it found in its own start-up call when its OnInit runs.
class ScreenBound : public Zolvan::GameSystemWithScreen<GameScreen>, public Zolvan::IIniting {
public:
    void OnInit() override { screenAtInit = screen; }
    GameScreen* screenAtInit = nullptr;
};

struct StateSpec {
    EGamestate type;
    bool restarting = false;
    std::vector<EGamestate> allowed;
    std::vector<Zolvan::GameSystem*> systems;  // placed on child objects, in order
};

// Builds the scene objects; call from a registered scene builder or directly before a frame.
class TestScene {
public:
    engine::GameObject* root = nullptr;
    engine::GameObject* uiRoot = nullptr;
    Zolvan::Bootstrap* bootstrap = nullptr;
    Zolvan::GameStateInstaller* states = nullptr;
    Zolvan::InjectionsInstaller* injections = nullptr;
    Zolvan::CameraInstaller* cameras = nullptr;
    Zolvan::UIManager* ui = nullptr;
    engine::Image* background = nullptr;

    // The installers and UI manager; states and screens are added after.
    void Build(EGamestate first = EGamestate::Game) {
        root = engine::GameObject::Create("Bootstrap");
        bootstrap = root->AddComponent<Zolvan::Bootstrap>();
        auto* installers = engine::GameObject::Create("Installers", root->transform());
        // The framework scene takes nothing from pools.
        installers->AddComponent<Zolvan::Pooling::PoolInstaller>()->usePooling = false;
        installers->AddComponent<Zolvan::PlayerDataInstaller>();
        states = installers->AddComponent<Zolvan::GameStateInstaller>();
        states->firstGameState = first;
        injections = installers->AddComponent<Zolvan::InjectionsInstaller>();
        cameras = installers->AddComponent<Zolvan::CameraInstaller>();

        uiRoot = engine::GameObject::Create("UI");
        auto* panel = engine::GameObject::Create("Background", uiRoot->transform());
        background = panel->AddComponent<engine::Image>();
        ui = uiRoot->AddComponent<Zolvan::UIManager>();
        ui->backgroundScreen = background;
    }

    template <class Screen>
    Screen* AddScreen(EGamestate type, bool useBackground = true,
                      glm::vec4 color = {0.1f, 0.2f, 0.3f, 1.0f}) {
        auto* holder = engine::GameObject::Create(
            std::string("Screen") + std::to_string(static_cast<int>(type)), uiRoot->transform());
        auto* visual = engine::GameObject::Create("Visual", holder->transform());
        visual->SetActive(false);
        auto* screen = holder->AddComponent<Screen>();
        screen->type = type;
        screen->screen = visual;
        screen->useBackground = useBackground;
        screen->backgroundColor = color;
        return screen;
    }

    template <class System>
    System* MakeSystem(const std::string& label) {
        auto* object = engine::GameObject::Create(label);
        auto* system = object->AddComponent<System>();
        if constexpr (std::is_base_of_v<JournalSystem, System>) {
            system->label = label;
        }
        return system;
    }

    // A setuper whose children carry the systems (each system's object is moved under it).
    Zolvan::GameStateSetuper* AddState(const StateSpec& spec) {
        auto* object = engine::GameObject::Create("State", root->transform());
        auto* setuper = object->AddComponent<Zolvan::GameStateSetuper>();
        setuper->type = spec.type;
        setuper->isRestarting = spec.restarting;
        setuper->allowedTransitions = spec.allowed;
        for (Zolvan::GameSystem* system : spec.systems) {
            system->transform()->SetParent(object->transform(), false);
        }
        return setuper;
    }
};

}  // namespace test
