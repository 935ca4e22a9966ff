#pragma once

#include "game/levels/LevelMove.hpp"

// What the solver tells a player about the board in front of them.
struct Hint {
    enum class Verdict {
        // Every flask is complete or empty: nothing left to do.
        Solved,
        // `move` leads on towards a solution.
        Move,
        // No legal move is left, or none of them can lead to a solution.
        Lost,
    };

    Verdict verdict = Verdict::Lost;
    LevelMove move;
    // The move begins a proven shortest solution. When the search ran out of budget it is the
    // first move of a good solution found instead, or, past that too, the legal move that brings
    // the board closest to sorted.
    bool optimal = false;
    // Moves of the solution that `move` begins; -1 when no solution was found in time.
    int movesLeft = -1;
};
