#include "app/tools/LevelToolsReadings.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "game/content/LevelCatalogue.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace TrapReadings {

namespace {

// The board up to the order of its flasks.
Board Sorted(Board board) {
    std::sort(board.begin(), board.end());
    return board;
}

bool OneColour(const std::string& flask) {
    return !flask.empty() &&
           std::all_of(flask.begin(), flask.end(), [&](char ball) { return ball == flask[0]; });
}

}  // namespace

std::vector<LevelMove> ChoicesOf(const Board& board, Choices choices) {
    std::vector<LevelMove> counted;
    std::set<Board> reached;
    for (LevelMove move : LevelRules::LegalMoves(board)) {
        const std::string& from = board[static_cast<size_t>(move.from)];
        const std::string& to = board[static_cast<size_t>(move.to)];
        if (choices == Choices::NoShuffle && OneColour(from) && to.empty()) {
            continue;
        }
        if (choices != Choices::Legal) {
            Board after = board;
            LevelRules::Move(after, move);
            if (!reached.insert(Sorted(std::move(after))).second) {
                continue;
            }
        }
        counted.push_back(move);
    }
    return counted;
}

}  // namespace TrapReadings

namespace {

using TrapReadings::Choices;
using TrapReadings::kChoices;
using TrapReadings::Position;

// Figures to match: the traps of levels 121-300 and 1101-1200, the traps and one-safe-move
// positions of the 8-colour one-empty boards of 601-1200 and of the other boards there.
enum Group { kEarly, kEnd, kTight, kOthers, kGroups };
constexpr const char* kGroupNames[kGroups] = {"121-300", "1101-1200", "601-1200 8c/1e",
                                              "601-1200 others"};
// The figures another measure read on the previous pack (levels of commit 75d606c).
constexpr double kTargets[6] = {0.65, 1.3, 3.4, 1.28, 10.8, 3.37};

struct LevelReading {
    bool measured = false;
    int groups = 0;  // a bit a Group
    std::vector<Position> ours;
    std::vector<Position> alternative;  // along another shortest solution
    Position oursFinal;
    Position alternativeFinal;
    int undecidedQuick = 0;  // boards the quick search could not decide
    int lostAmongThem = 0;   // of them, proven lost by the longer search
    int undecidedLong = 0;   // and those the longer search could not decide either
    size_t costliest = 0;    // the most boards a proof that a board is lost needed
};

class Reader {
public:
    LevelReading Read(const Board& start, int number) {
        LevelReading reading;
        const auto colours = LevelRules::CountColours(start).size();
        const auto empty = std::count_if(start.begin(), start.end(),
                                         [](const std::string& f) { return f.empty(); });
        if (number >= 121 && number <= 300)
            reading.groups |= 1 << kEarly;
        if (number >= 1101 && number <= 1200)
            reading.groups |= 1 << kEnd;
        if (number >= 601 && number <= 1200) {
            reading.groups |= (colours == 8 && empty == 1) ? 1 << kTight : 1 << kOthers;
        }
        std::optional<SolveResult> proof = meter_.Prove(start);
        if (!proof) {
            return reading;
        }
        reading.measured = true;
        known_.clear();
        Walk(start, proof->solution, reading.ours, reading.oursFinal, reading);
        // Flasks in reverse order: the solver numbers colours as it meets them and breaks its
        // ties by those numbers, so it walks another shortest solution of the same board.
        const Board reversed(start.rbegin(), start.rend());
        std::optional<SolveResult> other = meter_.Prove(reversed);
        const int last = static_cast<int>(start.size()) - 1;
        if (other) {
            for (LevelMove& move : other->solution) {
                move = {last - move.from, last - move.to};
            }
        }
        if (other && other->moves == proof->moves) {
            Walk(start, other->solution, reading.alternative, reading.alternativeFinal, reading);
        } else {
            reading.alternative = reading.ours;
            reading.alternativeFinal = reading.oursFinal;
        }
        return reading;
    }

private:
    // The boards an exhaustive search visits to prove `board` lost; 0 for a board that can be
    // won or that no search here decides.
    size_t LostAfter(const Board& board) {
        auto [known, added] = known_.try_emplace(Sorted(board), 0);
        if (!added) {
            return known->second;
        }
        const SolveResult quick = quick_.Solve(board);
        if (quick.status == SolveResult::Status::Unsolvable ||
            quick.status == SolveResult::Status::GaveUp) {
            undecidedQuick_ += quick.status == SolveResult::Status::GaveUp ? 1 : 0;
            const SolveResult sure = long_.Solve(board);
            if (sure.status == SolveResult::Status::Unsolvable) {
                known->second = sure.statesSearched;
                costliest_ = std::max(costliest_, sure.statesSearched);
                lost_ += quick.status == SolveResult::Status::GaveUp ? 1 : 0;
            }
            undecidedLong_ += sure.status == SolveResult::Status::GaveUp ? 1 : 0;
        }
        return known->second;
    }

    static Board Sorted(Board board) {
        std::sort(board.begin(), board.end());
        return board;
    }

    Position Count(const Board& board) {
        Position position;
        for (int c = 0; c < kChoices; ++c) {
            for (LevelMove move : TrapReadings::ChoicesOf(board, static_cast<Choices>(c))) {
                Board after = board;
                LevelRules::Move(after, move);
                ++position.choices[c];
                if (const size_t cost = LostAfter(after); cost > 0) {
                    position.lost[c].push_back(cost);
                }
            }
        }
        return position;
    }

    void Walk(const Board& start, const std::vector<LevelMove>& solution,
              std::vector<Position>& positions, Position& final, LevelReading& reading) {
        undecidedQuick_ = lost_ = undecidedLong_ = 0;
        costliest_ = 0;
        std::vector<Board> path{start};
        for (LevelMove move : solution) {
            path.push_back(path.back());
            LevelRules::Move(path.back(), move);
        }
        for (const Board& on : path) {
            known_[Sorted(on)] = 0;
        }
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            positions.push_back(Count(path[i]));
        }
        final = Count(path.back());
        reading.undecidedQuick += undecidedQuick_;
        reading.lostAmongThem += lost_;
        reading.undecidedLong += undecidedLong_;
        reading.costliest = std::max(reading.costliest, costliest_);
    }

    DifficultyMeter meter_;
    // The meter's own quick search, and one that decides nearly everything it gives up on.
    LevelSolver quick_{{.exactStates = 2'000, .fallbackStates = 20'000}};
    LevelSolver long_{{.exactStates = 1'500'000, .fallbackStates = 0}};
    std::map<Board, size_t> known_;
    int undecidedQuick_ = 0;
    int lost_ = 0;
    int undecidedLong_ = 0;
    size_t costliest_ = 0;
};

// Budgets of the search that decides "winnable", counting a board it cannot decide as winnable:
// the meter's quick search first, then an exhaustive one, then smaller ones.
constexpr size_t kBudgets[] = {20'000, 1'500'000, 5'000, 2'000, 1'000, 500, 200};
constexpr const char* kBudgetNames[] = {"20k", "1.5M", "5k", "2k", "1k", "500", "200"};
constexpr int kBudgetCount = 7;

// One reading of the definition.
struct Reading {
    bool alternative = false;  // along another shortest solution
    int positions = 0;         // 0: before each move; 1: and after the last; 2: not the start
    Choices choices = Choices::Legal;
    int budget = 0;         // an index into kBudgets
    bool strict = false;    // a trap has fewer than half its choices winnable, not at most half
    bool unforced = false;  // a one-safe position has more than one choice

    std::string Name() const {
        static constexpr const char* kChoiceNames[kChoices] = {"legal", "distinct", "no-shuffle"};
        static constexpr const char* kPositionNames[3] = {"before-moves", "+after-last", "-start"};
        std::string name =
            std::string(alternative ? "alt" : "ours") + " " + kPositionNames[positions] + " " +
            kChoiceNames[static_cast<int>(choices)] + " budget:" + kBudgetNames[budget] +
            (strict ? " 2w<n" : " 2w<=n") + (unforced ? " unforced" : "");
        return name;
    }
};

// Traps and one-safe-move positions of one level under a reading.
std::pair<int, int> Counted(const LevelReading& level, const Reading& reading) {
    const std::vector<Position>& along = reading.alternative ? level.alternative : level.ours;
    std::vector<Position> positions(along.begin() + (reading.positions == 2 ? 1 : 0), along.end());
    if (reading.positions == 1) {
        positions.push_back(reading.alternative ? level.alternativeFinal : level.oursFinal);
    }
    const int c = static_cast<int>(reading.choices);
    int traps = 0;
    int oneSafe = 0;
    for (const Position& p : positions) {
        const int n = p.choices[c];
        const size_t budget = kBudgets[reading.budget];
        const int w =
            n - static_cast<int>(std::count_if(p.lost[c].begin(), p.lost[c].end(),
                                               [&](size_t cost) { return cost <= budget; }));
        traps += (reading.strict ? 2 * w < n : 2 * w <= n) ? 1 : 0;
        oneSafe += (w == 1 && (!reading.unforced || n > 1)) ? 1 : 0;
    }
    return {traps, oneSafe};
}

}  // namespace

int PrintTrapReadings(const std::filesystem::path& assets, int threads) {
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, {.validatePuzzles = false}, error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<LevelConfig*>& levels = catalogue->config().Levels();
    std::vector<LevelReading> read(levels.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        Reader reader;
        for (size_t i; (i = next++) < levels.size();) {
            read[i] = reader.Read(levels[i]->Puzzles(), static_cast<int>(i + 1));
        }
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& worker : workers) {
        worker.join();
    }

    int undecided = 0;
    int lost = 0;
    int stillUndecided = 0;
    int unmeasured = 0;
    size_t costliest = 0;
    for (const LevelReading& level : read) {
        costliest = std::max(costliest, level.costliest);
        undecided += level.undecidedQuick;
        lost += level.lostAmongThem;
        stillUndecided += level.undecidedLong;
        unmeasured += level.measured ? 0 : 1;
    }
    std::printf(
        "%zu levels (%d without a proven solution, left out); boards the quick search "
        "could not decide: %d, of them proven lost by the longer one: %d, undecided by "
        "both (counted winnable): %d; the costliest proof of a lost board: %zu boards\n\n",
        levels.size(), unmeasured, undecided, lost, stillUndecided, costliest);
    // Where the quick search's reading and the exhaustive one part: the levels whose traps or
    // one-safe-move positions a quick search that calls an undecided board winnable miscounts.
    std::string hidden;
    int miscounted = 0;
    for (size_t i = 0; i < read.size(); ++i) {
        if (read[i].measured &&
            Counted(read[i], {.budget = 0}) != Counted(read[i], {.budget = 1})) {
            if (++miscounted <= 10) {
                hidden += (hidden.empty() ? "" : ", ") + std::to_string(i + 1);
            }
        }
    }
    std::printf("Levels the quick search alone miscounts: %d (%s)\n\n", miscounted, hidden.c_str());

    struct Row {
        Reading reading;
        double means[6];
        double error;
    };
    std::vector<Row> rows;
    for (int alternative = 0; alternative < 2; ++alternative) {
        for (int positions = 0; positions < 3; ++positions) {
            for (int c = 0; c < kChoices; ++c) {
                for (int budget = 0; budget < kBudgetCount; ++budget) {
                    for (int strict = 0; strict < 2; ++strict) {
                        for (int unforced = 0; unforced < 2; ++unforced) {
                            Row row{{alternative == 1, positions, static_cast<Choices>(c), budget,
                                     strict == 1, unforced == 1},
                                    {},
                                    0.0};
                            double traps[kGroups] = {};
                            double oneSafe[kGroups] = {};
                            int counts[kGroups] = {};
                            for (const LevelReading& level : read) {
                                if (!level.measured) {
                                    continue;
                                }
                                auto [t, o] = Counted(level, row.reading);
                                for (int g = 0; g < kGroups; ++g) {
                                    if (level.groups & (1 << g)) {
                                        traps[g] += t;
                                        oneSafe[g] += o;
                                        ++counts[g];
                                    }
                                }
                            }
                            for (int g = 0; g < kGroups; ++g) {
                                traps[g] /= std::max(1, counts[g]);
                                oneSafe[g] /= std::max(1, counts[g]);
                            }
                            const double means[6] = {traps[kEarly],   traps[kEnd],
                                                     traps[kTight],   traps[kOthers],
                                                     oneSafe[kTight], oneSafe[kOthers]};
                            for (int f = 0; f < 6; ++f) {
                                row.means[f] = means[f];
                                const double ratio = std::max(means[f], 0.01) / kTargets[f];
                                row.error += std::log(ratio) * std::log(ratio);
                            }
                            rows.push_back(row);
                        }
                    }
                }
            }
        }
    }
    // The meter's own reading first, then every reading by how closely it matches.
    std::stable_sort(rows.begin() + 1, rows.end(),
                     [](const Row& a, const Row& b) { return a.error < b.error; });
    std::printf(
        "| reading | traps %s | traps %s | traps %s | traps %s | one-safe %s | "
        "one-safe %s | error |\n|---|---|---|---|---|---|---|---|\n",
        kGroupNames[0], kGroupNames[1], kGroupNames[2], kGroupNames[3], kGroupNames[2],
        kGroupNames[3]);
    std::printf(
        "| the figures another measure read | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | |\n",
        kTargets[0], kTargets[1], kTargets[2], kTargets[3], kTargets[4], kTargets[5]);
    for (const Row& row : rows) {
        std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.3f |\n",
                    row.reading.Name().c_str(), row.means[0], row.means[1], row.means[2],
                    row.means[3], row.means[4], row.means[5], row.error);
    }
    return 0;
}
