#pragma once
#include <cstddef>
#include <vector>

// One ball move: the top ball of flask `from` dropped into flask `to` (indexes in level order).
struct LevelMove {
    int from = 0;
    int to = 0;

    friend bool operator==(const LevelMove&, const LevelMove&) = default;
};

struct SolveResult {
    enum class Status {
        Solvable,
        Unsolvable,
        // The state budget ran out before the search could decide.
        GaveUp,
        // Not a level the solver can read: a flask over capacity, too many flasks or colours.
        Invalid,
    };

    Status status = Status::Invalid;
    // Fewest ball moves that solve the level; -1 unless solvable.
    int moves = -1;
    // One shortest solution, replayable from the level as written.
    std::vector<LevelMove> solution;
    size_t statesSearched = 0;
    double milliseconds = 0.0;
};
