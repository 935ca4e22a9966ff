/*
 * Replays the moves the search returns on a copy of the board, then has an independent
 * breadth-first search confirm that the position reached cannot be won.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelRules.hpp"
#include "tests/game/ShortestMoves.hpp"

namespace {

TEST(DeadEndSearch, FindsTheFewestMovesIntoABoardWithNoWayOut) {
    engine::World world;
    struct Case {
        Board board;
        int depth;
        size_t moves;  // 0: none within the depth
    };
    // In the first case, moving c from "babc" onto "cbc" leaves tops c, a, b, c, and both flasks
    // topped by c are full.
    const Case cases[] = {
        {{"cbc", "a", "babc", "baac"}, 3, 1},  // one move leaves no legal move
        {{"cbc", "a", "babc", "baac"}, 0, 0},  // nothing tried
        {{"aaab", "bbba", "", ""}, 3, 0},      // two empty flasks forgive everything this near
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        std::vector<LevelMove> way = WayIntoADeadEnd(c.board, c.depth);
        ASSERT_EQ(way.size(), c.moves);
        Board board = c.board;
        for (LevelMove move : way) {
            ASSERT_TRUE(LevelRules::CanMove(board, move));
            LevelRules::Move(board, move);
        }
        // An empty way leaves the starting board, which may still be winnable.
        if (!way.empty()) {
            EXPECT_LT(leveltest::FewestMovesByBreadthFirst(board), 0);
        }
    }
}

}  // namespace
