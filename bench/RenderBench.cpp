// What a frame costs a player's device, through the real renderer with no window (EGL and Mesa's
// llvmpipe, which draws on the CPU much as a weak phone GPU would), at a phone's 540 x 960 on the
// level with the most flasks. Every drawn frame is waited for (no read-back), so its time is the
// time it took to draw.
// - BM_DanceFrame: every flask dancing, each dance started again as it ends, a flask hopping, the
//   attention pulse on the buttons: the simulation and the drawing timed apart, the draw calls,
//   and the allocations of the game's and renderer's own code and of the driver below them.
// - BM_StillFrame: the still board under the pulsing buttons: the 3D layer is kept, the UI drawn.
// - BM_LevelStart: a level attempt from the restart to its first drawn frame, with the real
//   SQLite store and analytics file of a data folder.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "GoalReporter.hpp"
#include "app/host/GameHost.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "framework/Bootstrap.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 960;
// The budget: a tenth of the 35-44 ms the board took to draw before.
constexpr double kDrawGoalMs = 4.0;
constexpr double kDrawCallGoal = 30.0;
// A level must start within one frame at 60 frames a second.
constexpr double kLevelStartGoalMs = 1000.0 / 60.0;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The game in a data folder of its own, with the headless renderer, on the largest level.
struct Drawn {
    Drawn() {
        engine::Log::AddSink(quiet);
        dir = fs::temp_directory_path() / ("flasksort-renderbench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 3;
        options.screenWidth = kPhoneWidth;
        options.screenHeight = kPhoneHeight;
        host = std::make_unique<GameHost>(options);
        std::string error;
        if (!host->Start(error)) {
            return;
        }
        renderer = engine::HeadlessRenderer::Create(host->assets().directory(), error);
        if (!renderer) {
            return;
        }
        host->ConnectRenderer(*renderer);
        host->Frame(kStep);  // the start-up
        auto& levels = host->assets().gameConfig()->levels;
        auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
            return a->Puzzles().size() < b->Puzzles().size();
        });
        Zolvan::Bootstrap::playerData->level = static_cast<int>(largest - levels.begin());
        Zolvan::Bootstrap::GameRestart(0);
        host->Frame(kStep);
        host->Frame(kStep);
    }
    ~Drawn() {
        renderer.reset();
        host.reset();
        fs::remove_all(dir);
        engine::Log::RemoveSink(quiet);
    }

    bool ready() const { return renderer != nullptr; }
    engine::World& world() { return host->world(); }
    void Draw() {
        renderer->Render(world());
        renderer->Finish();
    }
    // Keeps every flask dancing (a new dance, and its task, each time one ends) and one hopping.
    void Animate(int frame) {
        const auto& flasks = Zolvan::Bootstrap::CurrentGameData()->flasks;
        for (size_t i = 0; i < flasks.size(); ++i) {
            if (frame % 40 == static_cast<int>(i % 40)) {
                flasks[i]->Dance(frame / 40 % 2);
            }
        }
        if (frame % 30 == 0 && !flasks.empty()) {
            if (auto* animator = flasks.front()->gameObject()->GetComponent<engine::Animator>()) {
                animator->SetBool("Jump", frame / 30 % 2 == 0);
            }
        }
    }

    std::shared_ptr<engine::RecordingLogSink> quiet = std::make_shared<engine::RecordingLogSink>();
    fs::path dir;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

void BM_DanceFrame(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.ready()) {
        state.SkipWithError("no EGL here");
        return;
    }
    int frame = 0;
    // Past the start-up routines and into the pulse; every routine and cache has run once.
    for (; frame < 300; ++frame) {
        drawn.Animate(frame);
        drawn.host->Frame(kStep);
        drawn.Draw();
    }
    const uint64_t allocations = bench::AllocationCount();
    const uint64_t mallocs = bench::MallocCount();
    Clock::duration simulation{};
    Clock::duration drawing{};
    int64_t frames = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        drawn.Animate(frame++);
        Clock::time_point start = Clock::now();
        drawn.host->Frame(kStep);
        Clock::time_point simulated = Clock::now();
        drawn.Draw();
        drawing += Clock::now() - simulated;
        simulation += simulated - start;
        drawCalls = std::max(drawCalls, drawn.renderer->lastFrame().drawCalls);
        ++frames;
    }
    const double n = static_cast<double>(frames);
    const double ownAllocations = static_cast<double>(bench::AllocationCount() - allocations) / n;
    state.counters["simulation_ms"] = Milliseconds(simulation) / n;
    bench::SetGoal(state, "draw_ms", Milliseconds(drawing) / n, kDrawGoalMs);
    bench::SetGoal(state, "draw_calls", drawCalls, kDrawCallGoal);
    bench::SetGoal(state, "own_allocs_per_frame", ownAllocations, 0.0);
    state.counters["driver_mallocs_per_frame"] =
        static_cast<double>(bench::MallocCount() - mallocs) / n;
    if (ownAllocations != 0.0) {
        state.SkipWithError("a frame with animations starting allocated");
    }
}
BENCHMARK(BM_DanceFrame)->Unit(benchmark::kMillisecond);

void BM_StillFrame(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.ready()) {
        state.SkipWithError("no EGL here");
        return;
    }
    // Five seconds in: the board is still and the buttons pulse.
    for (int i = 0; i < 300; ++i) {
        drawn.host->Frame(kStep);
        drawn.Draw();
    }
    Clock::duration drawing{};
    int64_t frames = 0;
    int redrawn = 0;
    int drawCalls = 0;
    for (auto _ : state) {
        drawn.host->Frame(kStep);
        Clock::time_point start = Clock::now();
        drawn.Draw();
        drawing += Clock::now() - start;
        redrawn += drawn.renderer->lastFrame().worldRedrawn ? 1 : 0;
        drawCalls = std::max(drawCalls, drawn.renderer->lastFrame().drawCalls);
        ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["draw_ms"] = Milliseconds(drawing) / n;
    state.counters["draw_calls"] = drawCalls;
    bench::SetGoal(state, "world_redrawn_per_frame", redrawn / n, 0.0);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);

void BM_LevelStart(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.ready()) {
        state.SkipWithError("no EGL here");
        return;
    }
    drawn.Draw();
    Clock::duration total{};
    int64_t starts = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        Zolvan::Bootstrap::GameRestart(0);  // the record is saved to SQLite here
        drawn.host->Frame(kStep);           // the reload at the end of this frame
        drawn.host->Frame(kStep);           // the start-up: board built, level_start reported
        drawn.Draw();
        total += Clock::now() - start;
        ++starts;
    }
    bench::SetGoal(state, "level_start_ms", Milliseconds(total) / static_cast<double>(starts),
                   kLevelStartGoalMs);
    state.counters["flasks"] =
        static_cast<double>(Zolvan::Bootstrap::CurrentGameData()->flasks.size());
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond);

// A won largest level: every flask dancing, and the win's celebration always under way
// (switched on again every two and a half seconds, as a new win would): rays, light and every
// flake drawn each frame, at a phone's 540 x 960. Arg: 1 with the celebration or 0 for the same
// dancing frames without it, so the pair gives what the celebration adds (in CPU time: on a
// shared machine the wall time says more about the neighbours). It must allocate nothing per
// frame.
void BM_DrawWinCelebration(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.ready()) {
        state.SkipWithError("no EGL here");
        return;
    }
    engine::GameObject* win =
        Zolvan::Bootstrap::CurrentGameData()->camera->transform()->GetChild(0)->gameObject();
    const bool celebrate = state.range(0) != 0;
    int frame = 0;
    auto step = [&] {
        if (frame % 150 == 0 && celebrate) {
            win->SetActive(false);
            win->SetActive(true);
        }
        drawn.Animate(frame++);
        drawn.host->Frame(kStep);
        drawn.Draw();
    };
    for (int i = 0; i < 300; ++i) {
        step();
    }
    const uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DrawWinCelebration)
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
