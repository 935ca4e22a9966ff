#pragma once
// Plain answers about small boards to hold the solver and the hints against: slow, but
// obviously right.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/levels/LevelRules.hpp"

namespace leveltest {

using Level = std::vector<std::string>;

// Plays the moves with the game's rules and tells whether they end with the board solved.
inline bool ReplaySolves(Level level, const std::vector<LevelMove>& solution) {
    for (LevelMove move : solution) {
        if (!LevelRules::CanMove(level, move)) {
            return false;
        }
        LevelRules::Move(level, move);
    }
    return LevelRules::IsSolved(level);
}

// Breadth-first search over every legal move: the fewest moves that solve the board, or -1.
// Boards are told apart as multisets of flasks, since the order of flasks changes nothing.
inline int FewestMovesByBreadthFirst(const Level& start) {
    auto key = [](Level level) {
        std::sort(level.begin(), level.end());
        std::string joined;
        for (const std::string& flask : level) {
            joined += flask + '|';
        }
        return joined;
    };
    std::unordered_set<std::string> seen{key(start)};
    std::vector<Level> frontier{start};
    for (int depth = 0; !frontier.empty(); ++depth) {
        std::vector<Level> next;
        for (const Level& level : frontier) {
            if (LevelRules::IsSolved(level)) {
                return depth;
            }
            for (LevelMove move : LevelRules::LegalMoves(level)) {
                Level after = level;
                LevelRules::Move(after, move);
                if (seen.insert(key(after)).second) {
                    next.push_back(std::move(after));
                }
            }
        }
        frontier = std::move(next);
    }
    return -1;
}

}  // namespace leveltest
