/*
 * Applies one drop rule to both forms of a board, live flasks and level strings, and converts the
 * first into the second. CanMove checks the indexes and the source, then leaves the decision to
 * MayDrop; the two move scans ask CanMove about each pair of flasks, while Move changes the
 * strings without asking. Nothing is stored between calls.
 */
#include "game/levels/LevelRules.hpp"

#include <algorithm>

#include "game/components/FlaskComponent.hpp"

namespace LevelRules {

// Peek is called only on a flask that has a ball; the -1 is never compared, because a count of 0
// settles the rule first.
bool MayDrop(const BallComponent& ball, const FlaskComponent& target) {
    return MayDrop(ball.Index(), target.Count(), target.Max(),
                   target.isEmpty() ? -1 : target.Peek()->Index(), target.IsFinished());
}

bool CanMove(const std::vector<std::string>& puzzles, LevelMove move) {
    auto flasks = static_cast<int>(puzzles.size());
    if (move.from < 0 || move.from >= flasks || move.to < 0 || move.to >= flasks ||
        move.from == move.to) {
        return false;
    }
    const std::string& from = puzzles[static_cast<size_t>(move.from)];
    const std::string& to = puzzles[static_cast<size_t>(move.to)];
    // The empty test comes first because back() on an empty string is undefined. From "ab" onto
    // "b" is allowed: b meets b and there is room.
    return !from.empty() && MayDrop(from.back(), static_cast<int>(to.size()), kFlaskCapacity,
                                    to.empty() ? -1 : to.back(), IsComplete(to));
}

// Checks nothing, so the source must hold a ball and both indexes must be valid. The level
// generator relies on this to play moves that CanMove would refuse.
void Move(std::vector<std::string>& puzzles, LevelMove move) {
    std::string& from = puzzles[static_cast<size_t>(move.from)];
    puzzles[static_cast<size_t>(move.to)] += from.back();
    from.pop_back();
}

// For {"a", "a", ""} this gives 0 to 1, 0 to 2, 1 to 0 and 1 to 2.
std::vector<LevelMove> LegalMoves(const std::vector<std::string>& puzzles) {
    std::vector<LevelMove> moves;
    auto flasks = static_cast<int>(puzzles.size());
    for (int from = 0; from < flasks; ++from) {
        for (int to = 0; to < flasks; ++to) {
            if (CanMove(puzzles, {from, to})) {
                moves.push_back({from, to});
            }
        }
    }
    return moves;
}

// True doesn't mean the level is unfinished: a complete flask may still be poured, ball by ball,
// into an empty one, so a win has to be tested with IsSolved.
bool AnyLegalMove(const std::vector<std::string>& puzzles) {
    auto flasks = static_cast<int>(puzzles.size());
    for (int from = 0; from < flasks; ++from) {
        for (int to = 0; to < flasks; ++to) {
            if (CanMove(puzzles, {from, to})) {
                return true;
            }
        }
    }
    return false;
}

std::vector<std::string> Puzzles(const std::vector<std::vector<int>>& slots) {
    std::vector<std::string> puzzles;
    puzzles.reserve(slots.size());
    for (const std::vector<int>& flask : slots) {
        std::string balls;
        for (int slot : flask) {
            // Slots 0, 0, 1 become "aab"; an empty flask still adds "", which keeps flask indexes
            // aligned with the input.
            balls += static_cast<char>('a' + slot);
        }
        puzzles.push_back(std::move(balls));
    }
    return puzzles;
}

std::vector<std::string> Puzzles(const std::vector<FlaskComponent*>& flasks) {
    std::vector<std::vector<int>> slots;
    slots.reserve(flasks.size());
    for (const FlaskComponent* flask : flasks) {
        std::vector<int>& balls = slots.emplace_back();
        for (const BallComponent* ball : flask->Stack()) {
            balls.push_back(ball->Index());
        }
    }
    return Puzzles(slots);
}

// {"ba", "b"} gives b with 2, then a with 1. Callers use the position in this list as the colour's
// number, so the order matters.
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

// The size test runs first, so flask[0] exists when it is read; "aaa" is not complete.
bool IsComplete(std::string_view flask) {
    return flask.size() == static_cast<size_t>(kFlaskCapacity) &&
           std::all_of(flask.begin(), flask.end(), [&](char ball) { return ball == flask[0]; });
}

// A board without any balls also counts as solved.
bool IsSolved(const std::vector<std::string>& puzzles) {
    return std::all_of(puzzles.begin(), puzzles.end(),
                       [](const std::string& flask) { return flask.empty() || IsComplete(flask); });
}

}  // namespace LevelRules
