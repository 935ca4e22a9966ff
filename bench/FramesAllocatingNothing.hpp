#pragma once
#include <cstdint>

#include <benchmark/benchmark.h>

#include "CountingAllocator.hpp"
#include "GoalReporter.hpp"

namespace bench {

// Times `frame` once per iteration and holds it to allocating nothing: the allocations per frame
// are the figure "allocs_per_frame" with a goal of 0, and a frame that allocated fails the
// benchmark, saying `fault`.
template <class Frame>
void FramesAllocatingNothing(benchmark::State& state, Frame&& frame, const char* fault) {
    const uint64_t before = AllocationCount();
    uint64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const uint64_t allocations = AllocationCount() - before;
    SetGoal(state, "allocs_per_frame",
            static_cast<double>(allocations) / static_cast<double>(frames), 0.0);
    if (allocations != 0) {
        state.SkipWithError(fault);
    }
}

}  // namespace bench
