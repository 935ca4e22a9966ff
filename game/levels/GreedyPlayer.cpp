#include "game/levels/GreedyPlayer.hpp"

#include <set>

#include "game/levels/LevelRules.hpp"

bool GreedyPlayerWins(const Board& start, int maxMoves) {
    Board board = start;
    std::set<Board> seen{board};
    for (int made = 0; made < maxMoves; ++made) {
        if (LevelRules::IsSolved(board)) {
            return true;
        }
        // 0 completes, 1 stacks, 2 anything else; the best found first wins.
        int best = 3;
        Board next;
        for (LevelMove move : LevelRules::LegalMoves(board)) {
            Board after = board;
            LevelRules::Move(after, move);
            if (seen.count(after) != 0) {
                continue;
            }
            const std::string& to = after[static_cast<size_t>(move.to)];
            const int rank = LevelRules::IsComplete(to) ? 0 : to.size() > 1 ? 1 : 2;
            if (rank < best) {
                best = rank;
                next = std::move(after);
                if (rank == 0) {
                    break;
                }
            }
        }
        if (best == 3) {
            return false;
        }
        board = std::move(next);
        seen.insert(board);
    }
    return LevelRules::IsSolved(board);
}
