#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/levels/HintFinder.hpp"
#include "game/levels/LevelRules.hpp"
#include "tests/game/ShortestMoves.hpp"

namespace {

using Level = std::vector<std::string>;
using Verdict = Hint::Verdict;
using leveltest::FewestMovesByBreadthFirst;

// Boards a player can meet: level starts, positions part-way through (as after moves and undos),
// with a bonus flask or three added, with a lifted ball (still its flask's top ball).
const Level kBoards[] = {
    {"aaab", "bbba", ""},
    {"aabb", "bbaa", ""},
    {"ab", "ba", "aabb"},
    {"abca", "bcab", "cabc", "", ""},
    {"abca", "bcab", "cabc", "", "", ""},
    {"ab", "cabc", "ca", "bbca", ""},
    {"dabc", "cdab", "bcda", "abcd", "", ""},
    {"abca", "bcab", "cabc", "", "", "", "", ""},
    {"ddab", "cd", "bcda", "abc", "cab", ""},
    {"aab", "bba", "ba", ""},
    {"acbb", "acca", "bcab", "", ""},
};

// On every board the hinted move lies on a shortest solution: one move fewer remain after it.
TEST(HintFinder, TheHintedMoveLiesOnAShortestSolution) {
    engine::World world;
    HintFinder hints;
    for (const Level& board : kBoards) {
        SCOPED_TRACE(::testing::PrintToString(board));
        int fewest = FewestMovesByBreadthFirst(board);
        ASSERT_GT(fewest, 0);
        Hint hint = hints.Find(board);
        ASSERT_EQ(hint.verdict, Verdict::Move);
        EXPECT_TRUE(hint.optimal);
        EXPECT_EQ(hint.movesLeft, fewest);
        ASSERT_TRUE(LevelRules::CanMove(board, hint.move));
        Level after = board;
        LevelRules::Move(after, hint.move);
        EXPECT_EQ(FewestMovesByBreadthFirst(after), fewest - 1);
    }
}

// A player who follows the hints solves the board in the moves the first hint promised; one who
// strays gets a fresh answer from where they are.
TEST(HintFinder, FollowingTheHintsSolvesTheBoardInTheMovesPromised) {
    engine::World world;
    HintFinder hints;
    Level board = {"dabc", "cdab", "bcda", "abcd", "", ""};
    Hint first = hints.Find(board);
    ASSERT_EQ(first.verdict, Verdict::Move);
    for (int left = first.movesLeft; left > 0; --left) {
        Hint hint = hints.Find(board);
        ASSERT_EQ(hint.verdict, Verdict::Move);
        EXPECT_EQ(hint.movesLeft, left);
        EXPECT_TRUE(hint.optimal);
        ASSERT_TRUE(LevelRules::CanMove(board, hint.move));
        LevelRules::Move(board, hint.move);
        if (left == first.movesLeft - 2) {
            // A move of the player's own, then an undo that brings the board back.
            Level strayed = board;
            LevelMove own = LevelRules::LegalMoves(strayed).back();
            LevelRules::Move(strayed, own);
            Hint afresh = hints.Find(strayed);
            ASSERT_EQ(afresh.verdict, Verdict::Move);
            EXPECT_EQ(afresh.movesLeft, FewestMovesByBreadthFirst(strayed));
        }
    }
    EXPECT_TRUE(LevelRules::IsSolved(board));
    EXPECT_EQ(hints.Find(board).verdict, Verdict::Solved);
}

TEST(HintFinder, ABoardIsLostWithoutLegalMovesOrWithoutASolution) {
    engine::World world;
    HintFinder hints;
    struct Case {
        Level board;
        bool lost;
    };
    const Case cases[] = {
        {{"aabb", "bbaa"}, true},       // full flasks, nothing can move
        {{"baa", "bba", "ba"}, true},   // moves, but every one leads nowhere
        {{"ab", "ab", "abba"}, true},   //
        {{"aaab", "bbba", ""}, false},  // winnable
        {{"aaaa", "bbbb", ""}, false},  // solved: nothing to do, nothing lost
        {{"abca", "bcab", "cabc", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        EXPECT_EQ(hints.IsLost(c.board), c.lost);
        EXPECT_EQ(c.lost, FewestMovesByBreadthFirst(c.board) < 0);
    }
}

// With the budget spent the hint is still a legal move, and says it is not proven shortest; with
// enough left for a weighted search it begins a real solution.
TEST(HintFinder, PastItsBudgetItFallsBackToAGoodMoveAndSaysSo) {
    engine::World world;
    const Level board = {"abcd", "efgh", "ijkl", "labc", "defg", "hijk", "klab",
                         "cdef", "ghij", "jkla", "bcde", "fghi", "",     ""};
    HintFinder found({.exactStates = 200, .fallbackStates = 100'000});
    Hint good = found.Find(board);
    ASSERT_EQ(good.verdict, Verdict::Move);
    EXPECT_FALSE(good.optimal);
    EXPECT_GT(good.movesLeft, 0);
    Level after = board;
    ASSERT_TRUE(LevelRules::CanMove(after, good.move));
    LevelRules::Move(after, good.move);
    SolveResult rest = LevelSolver().Solve(after);
    EXPECT_EQ(rest.status, SolveResult::Status::Solvable);

    HintFinder starved({.exactStates = 10, .fallbackStates = 10});
    Hint closest = starved.Find(board);
    ASSERT_EQ(closest.verdict, Verdict::Move);
    EXPECT_FALSE(closest.optimal);
    EXPECT_EQ(closest.movesLeft, -1);
    EXPECT_TRUE(LevelRules::CanMove(board, closest.move));
}

}  // namespace
