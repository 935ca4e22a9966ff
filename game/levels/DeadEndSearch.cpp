/*
 * Searches breadth first, one move deeper each round, so the moves returned are a shortest way to
 * a board the finder calls lost.
 */
#include "game/levels/DeadEndSearch.hpp"

#include <set>
#include <utility>

#include "game/levels/HintFinder.hpp"
#include "game/levels/LevelRules.hpp"

// The starting board itself is not tested; an empty result means no lost board was found within
// `depth` moves.
std::vector<LevelMove> WayIntoADeadEnd(const Board& board, int depth) {
    HintFinder finder;
    std::set<Board> seen{board};
    std::vector<std::pair<Board, std::vector<LevelMove>>> frontier{{board, {}}};
    for (int made = 0; made < depth; ++made) {
        std::vector<std::pair<Board, std::vector<LevelMove>>> next;
        for (const auto& [from, moves] : frontier) {
            for (LevelMove move : LevelRules::LegalMoves(from)) {
                Board after = from;
                LevelRules::Move(after, move);
                // A board met again is dropped: the earlier way to it was no longer.
                if (!seen.insert(after).second) {
                    continue;
                }
                std::vector<LevelMove> longer = moves;
                longer.push_back(move);
                if (finder.IsLost(after)) {
                    return longer;
                }
                next.emplace_back(std::move(after), std::move(longer));
            }
        }
        frontier = std::move(next);
    }
    return {};
}
