// The game's own costs, with nothing drawn: loading the content, starting a level attempt of the
// largest catalogue level (in memory: renderbench's BM_LevelStart has the real store, analytics
// and first frame), one frame of play with every system running and everything animating, and
// the frame in which the game judges a new board for its dead-end notice and its hint. The
// solver alone has bench/SolverBench.cpp.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FramesAllocatingNothing.hpp"
#include "GoalReporter.hpp"
#include "SolutionPositions.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/SaveExtension.hpp"
#include "framework/signals/Signals.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"
#include "game/signals/BonusFlaskSignal.hpp"
#include "game/systems/DeadEndSystem.hpp"
#include "game/systems/HintSystem.hpp"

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
        level = *largest;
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
    LevelConfig* level = nullptr;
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
    bench::FramesAllocatingNothing(
        state,
        [&] {
            animate();
            game.world.Tick(kStep);
        },
        "a frame with animations starting allocated");
}
BENCHMARK(BM_GameFrame);

// The frame in which the game meets a board it has not judged yet, on the largest shipped level:
// every fifth position along a shortest solution, each just given one bonus flask (and given
// one, two or three in all), which no earlier answer covers. In that frame the dead-end check
// searches the board; the hint pressed in the next frame answers from what it found. The worst of
// the two frames is what a hint can cost a player; the goal is one frame at 60 Hz.
void BM_HintFrameOnTheLargestBoard(benchmark::State& state) {
    Game game;
    // Up to two bonus flasks in the board, and the one the signal adds.
    const std::vector<Board> boards = bench::SolutionPositions(game.level->Puzzles(), 2);
    std::vector<double> milliseconds;
    int hinted = 0;
    for (auto _ : state) {
        milliseconds.clear();
        hinted = 0;
        for (const Board& start : boards) {
            game.level->puzzles = start;
            Zolvan::Bootstrap::GameRestart(0);
            game.world.Tick(kStep);
            game.world.Tick(kStep);
            Zolvan::Signals::Get<BonusFlaskSignal>().Dispatch();
            double worst = 0.0;
            for (int frame = 0; frame < 2; ++frame) {
                if (frame == 1) {
                    Zolvan::Bootstrap::GetSystem<HintSystem>()->OnButtonPress();
                }
                auto started = std::chrono::steady_clock::now();
                game.world.Tick(kStep);
                worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - started)
                                            .count());
            }
            milliseconds.push_back(worst);
            hinted += Zolvan::Bootstrap::GetSystem<HintSystem>()->Shown() ? 1 : 0;
        }
    }
    game.level->puzzles = boards.front();
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["boards"] = static_cast<double>(milliseconds.size());
    state.counters["hinted"] = hinted;
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    bench::SetGoal(state, "worst_ms", milliseconds.back(), 1000.0 / 60.0);
}
BENCHMARK(BM_HintFrameOnTheLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
