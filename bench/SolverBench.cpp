// The solver against its goals: every board of up to 16 flasks with two empty proven shortest
// within 100 ms, boards with more empty flasks answered within the same time, a hint within one
// frame (16.7 ms) on the largest board, and the daily puzzle of the largest board made within
// 100 ms. Each figure is the median and the worst over a fixed
// sample (a shuffled board timed at its fastest of three solves), the worst beside its goal.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "GoalReporter.hpp"
#include "SolutionPositions.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/DailyPuzzle.hpp"
#include "game/levels/HintFinder.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

using Level = std::vector<std::string>;

constexpr double kSolveGoalMs = 100.0;
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kSolvesPerBoard = 3;

// Full flasks of `colours` colours shuffled at random, then `empty` empty flasks: the hardest
// kind of board for its size, as no colour has begun to gather.
std::vector<Level> Shuffled(int colours, int empty, int count) {
    engine::Random random(uint64_t{0x5EED0000} + static_cast<uint64_t>(colours * 16 + empty));
    std::vector<Level> boards;
    for (int n = 0; n < count; ++n) {
        std::string balls;
        for (int colour = 0; colour < colours; ++colour) {
            balls += std::string(LevelRules::kFlaskCapacity, static_cast<char>('a' + colour));
        }
        for (int i = static_cast<int>(balls.size()) - 1; i > 0; --i) {
            std::swap(balls[static_cast<size_t>(i)],
                      balls[static_cast<size_t>(random.Range(0, i + 1))]);
        }
        Level board(static_cast<size_t>(colours + empty));
        for (int colour = 0; colour < colours; ++colour) {
            board[static_cast<size_t>(colour)] =
                balls.substr(static_cast<size_t>(colour) * LevelRules::kFlaskCapacity,
                             LevelRules::kFlaskCapacity);
        }
        boards.push_back(board);
    }
    return boards;
}

Level Largest(GameAssets& assets) {
    const auto& levels = assets.gameConfig()->Levels();
    auto largest = std::max_element(levels.begin(), levels.end(), [](auto* a, auto* b) {
        return a->Puzzles().size() < b->Puzzles().size();
    });
    return (*largest)->Puzzles();
}

void Report(benchmark::State& state, std::vector<double> milliseconds, double goal) {
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    bench::SetGoal(state, "worst_ms", milliseconds.back(), goal);
}

// Args: colours, empty flasks. 14 and 2 fill the 16 flasks of the largest levels; the others
// have the same 16 flasks with more of them empty, or bonus flasks on top.
void BM_SolveShuffled(benchmark::State& state) {
    engine::World world;
    const auto boards =
        Shuffled(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 100);
    LevelSolver solver;
    std::vector<double> milliseconds;
    int proven = 0;
    int unsolvable = 0;
    size_t mostStates = 0;
    for (auto _ : state) {
        milliseconds.clear();
        proven = unsolvable = 0;
        for (const Level& board : boards) {
            // Each board's time is its fastest of three solves: the search is the same each
            // time, so the slower ones measure the machine's other work, not the solver.
            SolveResult result = solver.Solve(board);
            double fastest = result.milliseconds;
            for (int again = 1; again < kSolvesPerBoard; ++again) {
                fastest = std::min(fastest, solver.Solve(board).milliseconds);
            }
            milliseconds.push_back(fastest);
            proven += result.optimal ? 1 : 0;
            unsolvable += result.status == SolveResult::Status::Unsolvable ? 1 : 0;
            mostStates = std::max(mostStates, result.statesSearched);
        }
    }
    Report(state, milliseconds, kSolveGoalMs);
    state.counters["proven_shortest"] = proven;
    state.counters["proven_unsolvable"] = unsolvable;
    state.counters["most_states"] = static_cast<double>(mostStates);
}
BENCHMARK(BM_SolveShuffled)
    ->ArgNames({"colours", "empty"})
    ->Args({14, 2})
    ->Args({13, 3})
    ->Args({12, 4})
    ->Args({14, 3})
    ->Args({14, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Every shipped level, proven.
void BM_SolveCatalogue(benchmark::State& state) {
    engine::World world;
    std::string error;
    auto assets = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
    LevelSolver solver;
    std::vector<double> milliseconds;
    std::string slowest;
    int proven = 0;
    for (auto _ : state) {
        milliseconds.clear();
        proven = 0;
        double worst = -1.0;
        for (const LevelConfig* level : assets->gameConfig()->Levels()) {
            SolveResult result = solver.Solve(level->Puzzles());
            milliseconds.push_back(result.milliseconds);
            proven += result.optimal ? 1 : 0;
            if (result.milliseconds > worst) {
                worst = result.milliseconds;
                slowest = level->name();
            }
        }
    }
    Report(state, milliseconds, kSolveGoalMs);
    state.counters["levels"] = static_cast<double>(milliseconds.size());
    state.counters["proven_shortest"] = proven;
    state.SetLabel("slowest: " + slowest);
}
BENCHMARK(BM_SolveCatalogue)->Unit(benchmark::kMillisecond)->Iterations(1);

// Hints on the largest shipped level as a player meets it: every fifth position along a shortest
// solution, each also with one, two and three bonus flasks. Each hint comes from a finder of its
// own, so no answer is taken from an earlier one.
void BM_HintOnTheLargestBoard(benchmark::State& state) {
    engine::World world;
    std::string error;
    auto assets = GameAssets::Load(FLASKSORT_ASSETS_DIR, error);
    const std::vector<Level> boards = bench::SolutionPositions(Largest(*assets), 3);
    std::vector<double> milliseconds;
    int shortest = 0;
    for (auto _ : state) {
        milliseconds.clear();
        shortest = 0;
        for (const Level& position : boards) {
            HintFinder hints;
            auto started = std::chrono::steady_clock::now();
            Hint hint = hints.Find(position);
            milliseconds.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - started)
                                       .count());
            shortest += hint.optimal ? 1 : 0;
        }
    }
    Report(state, milliseconds, kFrameMs);
    state.counters["positions"] = static_cast<double>(boards.size());
    state.counters["proven_shortest"] = shortest;
}
BENCHMARK(BM_HintOnTheLargestBoard)->Unit(benchmark::kMillisecond)->Iterations(1);

// The daily puzzle of each weekday (0 is Monday), made as the game makes it when Daily is
// pressed, over a year of that weekday: the boards of 12 and 13 colours are the slow ones to
// make, the tight boards of the week's end the quick ones. It is made on the
// button's press behind a "preparing" card, never at the start, so the goal is that of a frame
// a player waits through knowingly: 100 ms.
void BM_DailyPuzzle(benchmark::State& state) {
    engine::World world;
    const int weekday = static_cast<int>(state.range(0));
    const CalendarDate first = CalendarDate::Parse("2027-01-04").value_or(CalendarDate{});
    std::vector<double> milliseconds;
    for (auto _ : state) {
        milliseconds.clear();
        for (int week = 0; week < 52; ++week) {
            const CalendarDate date = CalendarDate::FromDays(first.Days() + 7 * week + weekday);
            auto started = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(DailyPuzzle::Make(date));
            milliseconds.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - started)
                                       .count());
        }
    }
    Report(state, milliseconds, kSolveGoalMs);
}
BENCHMARK(BM_DailyPuzzle)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv);
}
