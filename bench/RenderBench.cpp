// The CPU cost of drawing: one frame of the largest level built and submitted to OpenGL ES
// (headless, Mesa), with every animation running, and the allocations a steady frame makes.
#include <algorithm>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "app/GameHost.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "framework/Bootstrap.hpp"
#include "game/components/FlaskComponent.hpp"
#include "game/configs/LevelConfig.hpp"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Drawn {
    Drawn() {
        engine::Log::AddSink(quiet);
        CommandLine options;
        options.headless = true;
        options.dataDir = "/tmp/flasksort-renderbench";
        options.seed = 3;
        host = std::make_unique<GameHost>(options);
        std::string error;
        host->Start(error);
        renderer = engine::HeadlessRenderer::Create(host->assets().directory(), error);
        if (renderer) {
            host->ConnectRenderer(*renderer);
        }
    }
    ~Drawn() {
        renderer.reset();
        host.reset();
        engine::Log::RemoveSink(quiet);
    }
    // Puts the largest level on the board and sets every flask dancing and jumping.
    void Animate() {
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
    void Dance(int frame) {
        for (FlaskComponent* flask : Zolvan::Bootstrap::CurrentGameData()->flasks) {
            if (frame % 40 == 0) {
                flask->Dance(frame / 40 % 2);
            }
        }
    }

    std::shared_ptr<engine::RecordingLogSink> quiet = std::make_shared<engine::RecordingLogSink>();
    std::unique_ptr<GameHost> host;
    std::unique_ptr<engine::HeadlessRenderer> renderer;
};

// Arg: the screen width (the height keeps the 9:16 portrait shape). Mesa's software rasteriser
// runs inside the same calls, so the small screen shows the cost of building and submitting the
// frame with little rasterising in it.
void BM_DrawLargestLevel(benchmark::State& state) {
    Drawn drawn;
    int width = static_cast<int>(state.range(0));
    drawn.host->world().screen() = {width, width * 16 / 9};
    if (!drawn.renderer) {
        state.SkipWithError("no EGL here");
        return;
    }
    drawn.Animate();
    int frame = 0;
    for (int i = 0; i < 120; ++i) {  // warm caches: meshes, textures, font atlas
        drawn.Dance(frame++);
        drawn.host->Frame(kStep);
        drawn.renderer->Render(drawn.host->world());
    }
    uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        // Every flask dances (a task each time it starts: its coroutine frame is allocated).
        drawn.Dance(frame++);
        drawn.host->Frame(kStep);
        drawn.renderer->Render(drawn.host->world());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["flasks"] =
        static_cast<double>(Zolvan::Bootstrap::CurrentGameData()->flasks.size());
}
BENCHMARK(BM_DrawLargestLevel)->Arg(1080)->Arg(270)->Unit(benchmark::kMicrosecond);

// A steady frame of the largest level with nothing started anew: the renderer allocates nothing.
void BM_DrawSteadyFrame(benchmark::State& state) {
    Drawn drawn;
    if (!drawn.renderer) {
        state.SkipWithError("no EGL here");
        return;
    }
    drawn.host->world().screen() = {270, 480};
    drawn.Animate();
    for (int i = 0; i < 240; ++i) {
        drawn.host->Frame(kStep);
        drawn.renderer->Render(drawn.host->world());
    }
    uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        drawn.host->Frame(kStep);
        drawn.renderer->Render(drawn.host->world());
        ++frames;
    }
    uint64_t allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) {
        state.SkipWithError("a steady drawn frame allocated");
    }
}
BENCHMARK(BM_DrawSteadyFrame)->Unit(benchmark::kMicrosecond);

// A won largest level: every flask dancing, and the win's celebration always under way
// (switched on again every two and a half seconds, as a new win would): rays, light and every
// flake drawn each frame. Args: the screen width, and 1 with the celebration or 0 for the same
// dancing frames without it, so the pair gives what the celebration adds (in CPU time: on a
// shared machine the wall time says more about the neighbours). It must allocate nothing per
// frame.
void BM_DrawWinCelebration(benchmark::State& state) {
    Drawn drawn;
    int width = static_cast<int>(state.range(0));
    drawn.host->world().screen() = {width, width * 16 / 9};
    if (!drawn.renderer) {
        state.SkipWithError("no EGL here");
        return;
    }
    drawn.Animate();
    engine::GameObject* win =
        Zolvan::Bootstrap::CurrentGameData()->camera->transform()->GetChild(0)->gameObject();
    const bool celebrate = state.range(1) != 0;
    int frame = 0;
    auto step = [&] {
        if (frame % 150 == 0 && celebrate) {
            win->SetActive(false);
            win->SetActive(true);
        }
        drawn.Dance(frame++);
        drawn.host->Frame(kStep);
        drawn.renderer->Render(drawn.host->world());
    };
    for (int i = 0; i < 300; ++i) {
        step();
    }
    uint64_t before = bench::AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
// CPU time of the whole process: Mesa's software rasteriser draws on threads of its own.
BENCHMARK(BM_DrawWinCelebration)
    ->ArgsProduct({{270, 1080}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
