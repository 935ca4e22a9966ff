// The game's own costs, with nothing drawn: starting a level attempt of the largest catalogue
// level (in memory: renderbench's BM_LevelStart has the real store, analytics and first frame),
// one frame of play with every system running and everything animating, and the solver's proof
// of each shipped level.
#include <algorithm>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "GoalReporter.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/SaveExtension.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/scene/GameScene.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The real scene from the shipped assets, on the level with the most flasks.
struct Game {
    Game() {
        engine::Log::AddSink(quiet);
        std::string error;
        assets = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
        scene = GameScene::Register(world, *assets, error);
        Zolvan::PlayerData player;
        const auto& levels = assets->gameConfig()->Levels();
        auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
            return a->Puzzles().size() < b->Puzzles().size();
        });
        player.level = static_cast<int>(largest - levels.begin());
        Zolvan::SaveExtension::Save(player, "saveKey");
        world.LoadSceneNow(0);
        world.Tick(kStep);
    }
    ~Game() {
        scene.reset();
        assets.reset();
        engine::Log::RemoveSink(quiet);
    }

    std::shared_ptr<engine::RecordingLogSink> quiet = std::make_shared<engine::RecordingLogSink>();
    engine::World world;
    std::unique_ptr<GameAssets> assets;
    std::unique_ptr<GameScene> scene;
};

// A level attempt's start-up: dispose, save, reload the scene, build and paint the board.
void BM_LevelStartGameCode(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        Zolvan::Bootstrap::GameRestart(0);
        game.world.Tick(kStep);  // the reload at the end of this frame
        game.world.Tick(kStep);  // the start-up: board built and painted
    }
    state.counters["flasks"] =
        static_cast<double>(Zolvan::Bootstrap::CurrentGameData()->flasks.size());
}
BENCHMARK(BM_LevelStartGameCode)->Unit(benchmark::kMicrosecond);

// One frame of the in-game state with every system running and everything animating: every
// flask dancing, each dance started again as it ends (a task each time), a flask hopping, the
// buttons pulsing. Allocates nothing.
void BM_GameFrame(benchmark::State& state) {
    Game game;
    const auto& flasks = Zolvan::Bootstrap::CurrentGameData()->flasks;
    int frame = 0;
    auto animate = [&] {
        for (size_t i = 0; i < flasks.size(); ++i) {
            if (frame % 40 == static_cast<int>(i % 40)) {
                flasks[i]->Dance(frame / 40 % 2);
            }
        }
        if (frame % 30 == 0) {
            flasks.front()->gameObject()->GetComponent<engine::Animator>()->SetBool(
                "Jump", frame / 30 % 2 == 0);
        }
        ++frame;
    };
    for (int i = 0; i < 600; ++i) {  // past the start-up routines, into the pulse
        animate();
        game.world.Tick(kStep);
    }
    uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        animate();
        game.world.Tick(kStep);
        ++frames;
    }
    uint64_t allocations = bench::AllocationCount() - before;
    bench::SetGoal(state, "allocs_per_frame",
                   static_cast<double>(allocations) / static_cast<double>(frames), 0.0);
    if (allocations != 0) {
        state.SkipWithError("a frame with animations starting allocated");
    }
}
BENCHMARK(BM_GameFrame);

// The solver on every shipped level; reports the slowest.
void BM_SolveCatalogue(benchmark::State& state) {
    engine::World world;
    std::string error;
    auto assets = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
    LevelSolver solver;
    double slowest = 0.0;
    std::string slowestName;
    for (auto _ : state) {
        for (const LevelConfig* level : assets->gameConfig()->Levels()) {
            SolveResult result = solver.Solve(level->Puzzles());
            if (result.milliseconds > slowest) {
                slowest = result.milliseconds;
                slowestName = level->name();
            }
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.SetLabel("slowest: " + slowestName);
}
BENCHMARK(BM_SolveCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
