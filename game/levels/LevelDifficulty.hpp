#pragma once
#include <cstddef>

// How hard a level is, as the solver measures it, and one score made of the measures.
struct LevelDifficulty {
    // Fewest moves that solve the level, proven.
    int moves = 0;
    // Boards the solver searched to prove it.
    size_t states = 0;
    // Share of the legal first moves after which the level can still be won.
    double winningFirstMoves = 1.0;
    // Share of games of random legal moves, each a quarter as long as the fewest moves, that end
    // on a board from which the level can no longer be won.
    double deadEndRate = 0.0;
    // 0 (nothing to it) to 100, from the four above; see Score.
    double score = 0.0;

    // Weighs length (fewest moves, up to 70), search (states, on a log scale up to a million),
    // traps for a careless player (the dead-end rate) and few good openings (the share of first
    // moves that lose):
    //   35 * min(1, moves / 70) + 15 * min(1, log10(states) / 6)
    //     + 30 * deadEndRate + 20 * (1 - winningFirstMoves)
    static double Score(int moves, size_t states, double winningFirstMoves, double deadEndRate);
};
