// The game's own costs: loading the content, starting a level attempt of the largest catalogue
// level and one frame of play with every system running. The solver has bench/SolverBench.cpp.
#include <algorithm>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/SaveExtension.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/GameAssets.hpp"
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

// Reading and checking everything authored, the catalogue with it: the game's start before its
// first level.
void BM_LoadAssets(benchmark::State& state) {
    engine::World world;
    auto quiet = std::make_shared<engine::RecordingLogSink>();
    engine::Log::AddSink(quiet);
    size_t levels = 0;
    for (auto _ : state) {
        std::string error;
        auto assets = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
        levels = assets ? assets->gameConfig()->Levels().size() : 0;
        benchmark::DoNotOptimize(assets);
    }
    engine::Log::RemoveSink(quiet);
    state.counters["levels"] = static_cast<double>(levels);
}
BENCHMARK(BM_LoadAssets)->Unit(benchmark::kMillisecond);

// A level attempt's start-up: dispose, save, reload the scene, build and paint the board.
void BM_LevelStart(benchmark::State& state) {
    Game game;
    for (auto _ : state) {
        Zolvan::Bootstrap::GameRestart(0);
        game.world.Tick(kStep);  // the reload at the end of this frame
        game.world.Tick(kStep);  // the start-up: board built and painted
    }
    state.counters["flasks"] =
        static_cast<double>(Zolvan::Bootstrap::CurrentGameData()->flasks.size());
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

// One frame of the in-game state with every system running and nothing moving: allocates
// nothing.
void BM_GameFrame(benchmark::State& state) {
    Game game;
    for (int i = 0; i < 600; ++i) {  // past the start-up routines (coin count, button pulse)
        game.world.Tick(kStep);
    }
    uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        game.world.Tick(kStep);
        ++frames;
    }
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) {
        state.SkipWithError("a steady frame allocated");
    }
}
BENCHMARK(BM_GameFrame);

}  // namespace

BENCHMARK_MAIN();
