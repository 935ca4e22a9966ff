#include "game/levels/LevelRules.hpp"

#include <algorithm>

namespace LevelRules {

std::vector<ColourCount> CountColours(const std::vector<std::string>& puzzles) {
    std::vector<ColourCount> counts;
    for (const std::string& flask : puzzles) {
        for (char ball : flask) {
            auto found = std::find_if(counts.begin(), counts.end(),
                                      [ball](const ColourCount& c) { return c.colour == ball; });
            if (found == counts.end()) {
                counts.push_back({ball, 1});
            } else {
                ++found->count;
            }
        }
    }
    return counts;
}

bool IsComplete(std::string_view flask) {
    return flask.size() == static_cast<size_t>(kFlaskCapacity) &&
           std::all_of(flask.begin(), flask.end(), [&](char ball) { return ball == flask[0]; });
}

bool IsSolved(const std::vector<std::string>& puzzles) {
    return std::all_of(puzzles.begin(), puzzles.end(),
                       [](const std::string& flask) { return flask.empty() || IsComplete(flask); });
}

}  // namespace LevelRules
