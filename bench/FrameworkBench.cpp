// The framework's frame tick and a scene reload, on a scene like the game's: a Bootstrap with its
// installers, a UI manager with screens, and three states of running systems.
#include <benchmark/benchmark.h>

#include "FramesAllocatingNothing.hpp"
#include "GoalReporter.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/GameStateInstaller.hpp"
#include "framework/InjectionsInstaller.hpp"
#include "framework/PlayerDataInstaller.hpp"
#include "framework/UIManager.hpp"
#include "framework/pooling/PoolInstaller.hpp"

namespace {

// A system that does next to nothing, so the time measured is the framework's own dispatch.
// DoNotOptimize keeps the compiler from dropping the increment.
class Ticking : public Zolvan::GameSystem, public Zolvan::IIniting, public Zolvan::IRunning {
public:
    void OnInit() override {}
    void OnRun() override { benchmark::DoNotOptimize(++runs); }
    int runs = 0;
};
// Each N makes a distinct component type from the same body, so one object can carry several
// systems that differ by type.
template <int N>
class System : public Ticking {};

class Screen0 : public Zolvan::UIScreen {};
class Screen1 : public Zolvan::UIScreen {};
class Screen2 : public Zolvan::UIScreen {};

// The screen component sits on a holder under the UI object, and what it shows is a separate child
// of that holder.
template <class T>
void AddScreen(engine::GameObject* ui, EGamestate type) {
    auto* holder = engine::GameObject::Create("Screen", ui->transform());
    auto* screen = holder->AddComponent<T>();
    screen->type = type;
    screen->screen = engine::GameObject::Create("Visual", holder->transform());
}

// Registered as scene 0 and run again for a reload, so it builds everything from nothing and keeps
// no pointer from an earlier run.
void BuildScene() {
    auto* root = engine::GameObject::Create("Bootstrap");
    root->AddComponent<Zolvan::Bootstrap>();
    root->AddComponent<Zolvan::Pooling::PoolInstaller>()->usePooling = false;
    root->AddComponent<Zolvan::PlayerDataInstaller>();
    root->AddComponent<Zolvan::InjectionsInstaller>();
    root->AddComponent<Zolvan::CameraInstaller>();
    auto* states = root->AddComponent<Zolvan::GameStateInstaller>();
    states->useSceneObjects = false;
    // The state the benchmarks run in, and the one with the most systems: six, against one each
    // for Shop and Next.
    states->firstGameState = EGamestate::Game;

    std::vector<Zolvan::GameSystem*> game;
    auto* systems = engine::GameObject::Create("Systems");
    game.push_back(systems->AddComponent<System<0>>());
    game.push_back(systems->AddComponent<System<1>>());
    game.push_back(systems->AddComponent<System<2>>());
    game.push_back(systems->AddComponent<System<3>>());
    game.push_back(systems->AddComponent<System<4>>());
    game.push_back(systems->AddComponent<System<5>>());
    std::vector<Zolvan::GameSystem*> shop{systems->AddComponent<System<6>>()};
    std::vector<Zolvan::GameSystem*> next{systems->AddComponent<System<7>>()};
    states->gameStateDatas = {{EGamestate::Game, game, {EGamestate::Shop, EGamestate::Next}, false},
                              {EGamestate::Shop, shop, {EGamestate::Game}, true},
                              {EGamestate::Next, next, {}, false}};

    auto* ui = engine::GameObject::Create("UI");
    // The right side of an assignment is evaluated first (since C++17), so the background object
    // and its image exist before the UIManager is added.
    ui->AddComponent<Zolvan::UIManager>()->backgroundScreen =
        engine::GameObject::Create("Background", ui->transform())->AddComponent<engine::Image>();
    // One screen for each of the three states listed in `gameStateDatas`.
    AddScreen<Screen0>(ui, EGamestate::Game);
    AddScreen<Screen1>(ui, EGamestate::Shop);
    AddScreen<Screen2>(ui, EGamestate::Next);
}

// One frame of the running game state: must allocate nothing.
void BM_FrameTick(benchmark::State& state) {
    engine::World world;
    world.RegisterScene(0, BuildScene);
    world.LoadSceneNow(0);
    world.Tick(1.0f / 60.0f);  // start-up
    // Like the start-up tick, this one runs before FramesAllocatingNothing takes its first count,
    // so its allocations are not charged to the measured frames.
    world.Tick(1.0f / 60.0f);
    // The step is a fixed sixtieth of a second, so an iteration simulates the same span however
    // long it takes to run.
    bench::FramesAllocatingNothing(
        state, [&] { world.Tick(1.0f / 60.0f); }, "the frame tick allocated");
}
BENCHMARK(BM_FrameTick);

// A full restart: dispose, save, reload the scene and run the new start-up.
void BM_SceneReload(benchmark::State& state) {
    // The first load and its start-up stay outside the loop, so each iteration restarts a game
    // that is already running.
    engine::World world;
    world.RegisterScene(0, BuildScene);
    world.LoadSceneNow(0);
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        // The restart takes effect over the next two ticks. With only one of them in the loop, the
        // new start-up would slip into the following iteration.
        Zolvan::Bootstrap::GameRestart(0);
        world.Tick(1.0f / 60.0f);  // the reload, at the end of the frame
        world.Tick(1.0f / 60.0f);  // the new start-up
    }
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMicrosecond);

}  // namespace

// BM_FrameTick gets a row in the goal table through "allocs_per_frame"; BM_SceneReload sets no
// goal and shows only in the console table.
int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
