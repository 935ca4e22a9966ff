#pragma once
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

// The console table, then every figure that has a goal beside its goal: a counter "x" with a
// counter "x_goal" in the same run (set with SetGoal). Ratio is measured / goal; a figure meets
// its goal when it is below it (a goal of 0 is met by 0 only). With repetitions, the median run
// speaks for the benchmark. scripts/bench prints its own figures in the same lines.
//
// Without a verdict (`--no-verdict`, for a moment's run on a debug build, as CI makes) the
// figures are printed with their goals and ratios but never called met or not.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    explicit GoalReporter(bool verdict = true);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Row {
        std::string benchmark;
        std::string figure;
        double measured;
        double goal;
        bool fromMedian;
    };
    void Keep(const Run& run, bool fromMedian);
    std::vector<Row> rows_;
    bool verdict_ = true;
};

// Sets counter `figure` to `measured` and its goal beside it.
void SetGoal(benchmark::State& state, const std::string& figure, double measured, double goal);

// Runs the benchmarks named on the command line with a GoalReporter: the body of main.
// `--no-verdict` among the arguments prints no verdicts; the rest go to Google Benchmark.
int RunWithGoals(int argc, char** argv);

}  // namespace bench
