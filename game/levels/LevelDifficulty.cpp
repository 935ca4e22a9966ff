/*
 * Caps length and search at 1 before weighting, so rates between 0 and 1 keep the score within 0
 * to 100.
 */
#include "game/levels/LevelDifficulty.hpp"

#include <algorithm>
#include <cmath>

double LevelDifficulty::Score(int moves, size_t states, double winningFirstMoves,
                              double deadEndRate) {
    double length = std::min(1.0, moves / 70.0);
    // The floor of 1 avoids log10(0); 1,000 states give 0.5.
    double search =
        std::min(1.0, std::log10(std::max<double>(1.0, static_cast<double>(states))) / 6.0);
    return 35.0 * length + 15.0 * search + 30.0 * deadEndRate + 20.0 * (1.0 - winningFirstMoves);
}
