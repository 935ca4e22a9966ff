// Reading large JSON objects: a record padded with junk keys and a level pack of many levels,
// each at a doubling member count. Reading is linear when the time per member stays flat as the
// count doubles (and the fitted complexity printed below each family reads N); a quadratic reader
// would double the time per member at each step.
#include <cstdint>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "GoalReporter.hpp"
#include "engine/json/Json.hpp"

namespace {

std::string PaddedRecord(int members) {
    std::string text = "{\"level\": 3, \"money\": 120";
    for (int i = 0; i < members; ++i) {
        text += ", \"junk" + std::to_string(i) + "\": " + std::to_string(i);
    }
    return text + "}";
}

std::string Pack(int levels) {
    std::string text = "{\"levels\": {";
    for (int i = 0; i < levels; ++i) {
        text += (i ? ",\n\"Level " : "\n\"Level ") + std::to_string(i + 1) +
                "\": [\"abcd\",\"cefa\",\"bghi\",\"hjka\",\"kcgd\",\"cibl\",\"\",\"\"]";
    }
    return text + "}}";
}

void Read(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        std::optional<engine::Json> parsed = engine::Json::Parse(text);
        benchmark::DoNotOptimize(parsed);
        if (!parsed) {
            state.SkipWithError("the text did not parse");
            return;
        }
    }
    state.SetComplexityN(state.range(0));
    // Seconds a member, printed with its SI prefix ("95n" is 95 ns).
    state.counters["per_member"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// From 25000 to 200000, doubling, with the complexity fitted to them.
void DoublingCounts(benchmark::internal::Benchmark* family) {
    for (int64_t count = 25000; count <= 200000; count *= 2) {
        family->Arg(count);
    }
    family->Unit(benchmark::kMillisecond)->Complexity();
}

void BM_ReadPaddedRecord(benchmark::State& state) {
    Read(state, PaddedRecord(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadPaddedRecord)->ArgName("members")->Apply(DoublingCounts);

void BM_ReadLevelPack(benchmark::State& state) {
    Read(state, Pack(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReadLevelPack)->ArgName("levels")->Apply(DoublingCounts);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
