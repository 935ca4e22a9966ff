/*
 * Works out moves and wins straight from the flask strings, whose last character is the top ball,
 * and keeps no state between calls. Both move searches put every ordered pair of flasks to
 * CanMove, while Move trusts its caller to have done so and checks nothing. A board is won once
 * IsComplete holds for each flask that is not empty.
 */
#include "game/levels/LevelRules.hpp"

#include <algorithm>

namespace LevelRules {

bool CanMove(const Board& board, LevelMove move) {
    auto flasks = static_cast<int>(board.size());
    if (move.from < 0 || move.from >= flasks || move.to < 0 || move.to >= flasks ||
        move.from == move.to) {
        return false;
    }
    const std::string& from = board[static_cast<size_t>(move.from)];
    const std::string& to = board[static_cast<size_t>(move.to)];
    // The empty test must come first, because back() on an empty string is undefined; -1 stands in
    // for the missing top of an empty target. A complete source is not refused, so "aaaa" may
    // still move a ball into an empty flask.
    return !from.empty() && MayDrop(from.back(), static_cast<int>(to.size()), kFlaskCapacity,
                                    to.empty() ? -1 : to.back(), IsComplete(to));
}

void Move(Board& board, LevelMove move) {
    std::string& from = board[static_cast<size_t>(move.from)];
    board[static_cast<size_t>(move.to)] += from.back();
    from.pop_back();
}

std::vector<LevelMove> LegalMoves(const Board& board) {
    std::vector<LevelMove> moves;
    auto flasks = static_cast<int>(board.size());
    for (int from = 0; from < flasks; ++from) {
        for (int to = 0; to < flasks; ++to) {
            if (CanMove(board, {from, to})) {
                moves.push_back({from, to});
            }
        }
    }
    return moves;
}

bool AnyLegalMove(const Board& board) {
    auto flasks = static_cast<int>(board.size());
    for (int from = 0; from < flasks; ++from) {
        for (int to = 0; to < flasks; ++to) {
            if (CanMove(board, {from, to})) {
                return true;
            }
        }
    }
    return false;
}

Board BoardOf(const std::vector<std::vector<int>>& slots) {
    Board board;
    board.reserve(slots.size());
    for (const std::vector<int>& flask : slots) {
        std::string balls;
        for (int slot : flask) {
            // Slot 2 becomes 'c'.
            balls += static_cast<char>('a' + slot);
        }
        board.push_back(std::move(balls));
    }
    return board;
}

std::vector<ColourCount> CountColours(const Board& board) {
    std::vector<ColourCount> counts;
    for (const std::string& flask : board) {
        for (char ball : flask) {
            // New colours go at the end, so {"ba", "ab"} gives b then a, two each;
            // LevelSolver::Read numbers colours by this order.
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
    // The size test also keeps flask[0] from being read on an empty flask.
    return flask.size() == static_cast<size_t>(kFlaskCapacity) &&
           std::all_of(flask.begin(), flask.end(), [&](char ball) { return ball == flask[0]; });
}

bool IsSolved(const Board& board) {
    return std::all_of(board.begin(), board.end(),
                       [](const std::string& flask) { return flask.empty() || IsComplete(flask); });
}

}  // namespace LevelRules
