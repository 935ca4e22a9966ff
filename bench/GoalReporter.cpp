/*
 * Carries goals through Google Benchmark as ordinary counters and takes them out again before the
 * console table is printed. SetGoal stores a figure and its goal under paired names, ReportRuns
 * has Keep join each pair into a row, and Finalize prints the rows once the benchmarks are done.
 * RunWithGoals sets this up for a main function.
 */
#include "GoalReporter.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace bench {

namespace {
constexpr const char* kGoalSuffix = "_goal";

// The name must be longer than the suffix, so a bare "_goal" counts as a figure. "draw_ms_goal"
// has 12 characters and is compared from position 7.
bool IsGoal(const std::string& name) {
    const std::string suffix = kGoalSuffix;
    return name.size() > suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// Coloured only on a terminal, so that scripts/bench's log reads cleanly.
GoalReporter::GoalReporter(bool verdict)
    : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular), verdict_(verdict) {}

void SetGoal(benchmark::State& state, const std::string& figure, double measured, double goal) {
    state.counters[figure] = measured;
    state.counters[figure + kGoalSuffix] = goal;
}

void GoalReporter::Keep(const Run& run, bool fromMedian) {
    // The run name leaves out the aggregate's suffix, so a median finds the row its repetitions
    // made.
    const std::string name = run.run_name.str();
    for (const auto& [figure, counter] : run.counters) {
        auto goal = run.counters.find(figure + kGoalSuffix);
        if (IsGoal(figure) || goal == run.counters.end()) {
            continue;
        }
        Row row{name, figure, counter.value, goal->second.value, fromMedian};
        bool replaced = false;
        for (Row& kept : rows_) {
            if (kept.benchmark == name && kept.figure == figure) {
                // A later repetition replaces an earlier one, but not a median. Repetitions of 5,
                // 6 and 9 leave 9 in the row until the median, 6, overwrites it.
                if (fromMedian || !kept.fromMedian) {
                    kept = row;
                }
                replaced = true;
            }
        }
        if (!replaced) {
            rows_.push_back(row);
        }
    }
}

void GoalReporter::ReportRuns(const std::vector<Run>& runs) {
    // A copy, because the goal counters are erased below and `runs` is const.
    std::vector<Run> shown = runs;
    for (Run& run : shown) {
        // A run that ended in an error gives no row, so its figures are not judged.
        if (!run.error_occurred &&
            (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")) {
            // Must come before the erasing, since Keep looks up the goal counters.
            Keep(run, run.run_type == Run::RT_Aggregate);
        }
        for (auto it = run.counters.begin(); it != run.counters.end();) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = IsGoal(it->first) ? run.counters.erase(it) : std::next(it);
        }
    }
    ConsoleReporter::ReportRuns(shown);
}

void GoalReporter::Finalize() {
    ConsoleReporter::Finalize();
    if (rows_.empty()) {
        return;
    }
    std::FILE* out = stdout;
    std::fflush(out);
    std::fprintf(out, "\n%-44s %12s %12s %8s\n", "figure", "measured", "goal", "ratio");
    for (const Row& row : rows_) {
        // The comparison is strict: 4.0 against a goal of 4.0 is not met, though its ratio prints
        // as 1.00.
        const bool met = row.goal > 0.0 ? row.measured < row.goal : row.measured == 0.0;
        const std::string figure = row.benchmark + " " + row.figure;
        const char* said = !verdict_ ? "" : met ? "  met" : "  NOT MET";
        if (row.goal > 0.0) {
            std::fprintf(out, "%-44s %12.3f %12.3f %8.2f%s\n", figure.c_str(), row.measured,
                         row.goal, row.measured / row.goal, said);
        } else {
            // A goal of 0 has no ratio, so a dash stands in place of the division.
            std::fprintf(out, "%-44s %12.3f %12.3f %8s%s\n", figure.c_str(), row.measured, row.goal,
                         "-", said);
        }
    }
    std::fflush(out);
}

int RunWithGoals(int argc, char** argv) {
    bool verdict = true;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--no-verdict") == 0) {
            verdict = false;
        } else {
            // Compacts argv in place; `kept` never passes `i`, so no argument is overwritten
            // before it is read.
            argv[kept++] = argv[i];
        }
    }
    // The shortened count must be set before Initialize, or the check for unrecognised arguments
    // would see leftover entries.
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    GoalReporter reporter(verdict);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Goals that were not met do not change the status; they show only in the printed table.
    return 0;
}

}  // namespace bench
