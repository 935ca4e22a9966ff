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
    // Positions along the proven solution where at most half of the legal moves keep the level
    // winnable: where a player who does not look ahead is as likely as not to lose it.
    int traps = 0;
    // Positions along the proven solution where exactly one legal move keeps it winnable.
    int oneSafeMoves = 0;
    // Legal moves a position offers, on average along the proven solution.
    double branching = 0.0;
    // Balls of other colours above the balls of the most deeply buried colour at the start,
    // counted in every flask from that colour's lowest ball up.
    int burial = 0;
    // Whether a player who never plans wins it (GreedyPlayerWins).
    bool greedyWins = false;
    // 0 (nothing to it) to 100, from the measures; see Score.
    double score = 0.0;

    // Weighs what makes players fail far above what only makes a level long:
    //   30 * min(1, traps / 8) + 15 * min(1, oneSafeMoves / 16) + 15 * deadEndRate
    //     + 10 * (1 - winningFirstMoves) + 10 * min(1, burial / 12)
    //     + 10 * min(1, moves / 70) + 5 * min(1, log10(states) / 6) + 5 * (greedy loses)
    static double Score(const LevelDifficulty& measures);
};
