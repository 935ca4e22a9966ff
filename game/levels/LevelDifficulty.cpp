#include "game/levels/LevelDifficulty.hpp"

#include <algorithm>
#include <cmath>

double LevelDifficulty::Score(const LevelDifficulty& m) {
    auto share = [](double value, double full) { return std::clamp(value / full, 0.0, 1.0); };
    const double search =
        share(std::log10(std::max<double>(1.0, static_cast<double>(m.states))), 6.0);
    return 30.0 * share(m.traps, 8.0) + 15.0 * share(m.oneSafeMoves, 16.0) + 15.0 * m.deadEndRate +
           10.0 * (1.0 - m.winningFirstMoves) + 10.0 * share(m.burial, 12.0) +
           10.0 * share(m.moves, 70.0) + 5.0 * search + (m.greedyWins ? 0.0 : 5.0);
}
