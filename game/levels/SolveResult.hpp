#pragma once
#include <cstddef>
#include <vector>

#include "game/levels/LevelMove.hpp"

struct SolveResult {
    enum class Status {
        // `solution` solves the level; `optimal` says whether it is proven a shortest one.
        Solvable,
        // Proven: no sequence of moves solves the level.
        Unsolvable,
        // The state budget ran out before the search found a solution or proved there is none.
        GaveUp,
        // Not a level the solver can read: a flask over capacity, too many flasks or colours.
        Invalid,
    };

    Status status = Status::Invalid;
    // Ball moves of `solution`; -1 unless solvable.
    int moves = -1;
    // Whether no solution is shorter than `solution`.
    bool optimal = false;
    // Fewest moves any solution can take, as far as the search proved it: equal to `moves` when
    // optimal, -1 when the level is unsolvable or invalid.
    int lowerBound = -1;
    // One solution, replayable from the level as written.
    std::vector<LevelMove> solution;
    size_t statesSearched = 0;
    double milliseconds = 0.0;
};
