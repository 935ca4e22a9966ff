#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/game/ShortestMoves.hpp"

namespace {

using Level = std::vector<std::string>;
using Status = SolveResult::Status;
using leveltest::FewestMovesByBreadthFirst;
using leveltest::ReplaySolves;

// What a solution's result must say of itself: a real solution, no shorter than the bound it
// proved (which is no lower than the estimate it started from), and shortest exactly when it
// meets that bound.
void ExpectHonest(const Level& board, const SolveResult& result, LevelSolver& solver) {
    ASSERT_EQ(result.status, Status::Solvable);
    EXPECT_TRUE(ReplaySolves(board, result.solution));
    EXPECT_GE(result.moves, result.lowerBound);
    EXPECT_GE(result.lowerBound, solver.Estimate(board));
    EXPECT_EQ(result.optimal, result.moves == result.lowerBound);
}

}  // namespace

TEST(LevelSolver, FindsTheFewestMovesOfSmallLevels) {
    engine::World world;
    struct Case {
        Level level;
        Status status;
        int moves;
    };
    const Case cases[] = {
        {{"aaaa", ""}, Status::Solvable, 0},
        // b to the empty flask, a home, b home.
        {{"aaab", "bbba", ""}, Status::Solvable, 3},
        // Two b to the empty flask, two a across, two b back.
        {{"aabb", "bbaa", ""}, Status::Solvable, 6},
        {{"ab", "ba", "aabb"}, Status::Solvable, 7},
        {{"aaab", "bbba"}, Status::Unsolvable, -1},
        {{"abab", "baba"}, Status::Unsolvable, -1},
        {{"aaaab", "bbb", ""}, Status::Invalid, -1},
        {{"aaa", "bbbb", ""}, Status::Invalid, -1},
        // More flasks than a board with every bonus flask can have.
        {Level(21, ""), Status::Invalid, -1},
        {{"aaaa", "bbbb", "cccc", "dddd", "eeee", "ffff", "gggg", "hhhh", "iiii", "jjjj", "kkkk",
          "llll", "mmmm", "nnnn", "oooo", "pppp"},
         Status::Invalid,
         -1},
    };
    LevelSolver solver;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.level));
        SolveResult result = solver.Solve(c.level);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.moves, c.moves);
        if (c.status == Status::Solvable) {
            EXPECT_EQ(static_cast<int>(result.solution.size()), c.moves);
            EXPECT_TRUE(ReplaySolves(c.level, result.solution));
            EXPECT_TRUE(result.optimal);
            EXPECT_EQ(result.lowerBound, c.moves);
        }
    }
}

// The pruned, heuristic search must agree with the exhaustive one, also on boards with partly
// filled flasks, with the extra empty flasks of bonus flasks, and without a way out; and its
// estimate must never promise fewer moves than there are.
TEST(LevelSolver, AgreesWithExhaustiveSearchOnRandomBoards) {
    engine::World world;
    engine::Random random(2024);
    LevelSolver solver;
    int unsolvable = 0;
    struct Sample {
        int rounds;
        int fewestColours;
        int mostColours;
        int mostExtraFlasks;
    };
    for (Sample sample : {Sample{300, 2, 4, 2}, Sample{100, 3, 3, 5}, Sample{30, 4, 4, 3}}) {
        for (int round = 0; round < sample.rounds; ++round) {
            int colours = random.Range(sample.fewestColours, sample.mostColours + 1);
            Level level(static_cast<size_t>(colours + random.Range(0, sample.mostExtraFlasks + 1)));
            std::string balls;
            for (int colour = 0; colour < colours; ++colour) {
                balls += std::string(4, static_cast<char>('a' + colour));
            }
            for (char ball : balls) {
                auto flask = static_cast<size_t>(random.Range(0, static_cast<int>(level.size())));
                while (level[flask].size() == 4) {
                    flask = (flask + 1) % level.size();
                }
                level[flask] += ball;
            }
            SCOPED_TRACE(::testing::PrintToString(level));
            SolveResult result = solver.Solve(level);
            int expected = FewestMovesByBreadthFirst(level);
            EXPECT_EQ(result.moves, expected);
            EXPECT_EQ(result.status, expected < 0 ? Status::Unsolvable : Status::Solvable);
            if (expected >= 0) {
                EXPECT_TRUE(ReplaySolves(level, result.solution));
                EXPECT_TRUE(result.optimal);
                EXPECT_LE(solver.Estimate(level), expected);
                EXPECT_EQ(solver.Estimate(level) == 0, expected == 0);
            } else {
                ++unsolvable;
            }
        }
    }
    EXPECT_GT(unsolvable, 0) << "the sample should include boards without a solution";
}

// Past the exact search's budget the answer is still a real solution, said not to be proven
// shortest unless it meets the bound the search did prove.
TEST(LevelSolver, OutOfBudgetFindsAGoodSolutionAndSaysWhatIsProven) {
    engine::World world;
    const Level board = {"abcd", "efgh", "ijkl", "labc", "defg", "hijk", "klab",
                         "cdef", "ghij", "jkla", "bcde", "fghi", "",     ""};
    SolveResult exact = LevelSolver().Solve(board);
    ASSERT_EQ(exact.status, Status::Solvable);
    ASSERT_TRUE(exact.optimal);

    LevelSolver hurried({.exactStates = 500, .fallbackStates = 100'000});
    SolveResult quick = hurried.Solve(board);
    ExpectHonest(board, quick, hurried);
    EXPECT_GE(quick.moves, exact.moves);
    EXPECT_LE(quick.lowerBound, exact.moves);
}

// The largest boards play has: 16 flasks and three bonus flasks.
TEST(LevelSolver, SolvesTheLargestBoardsWithBonusFlasks) {
    engine::World world;
    const Level board = {"abcd", "eafc", "fgff", "hcgi", "jiei", "keja", "ikdl",
                         "gbje", "hdkd", "bllh", "gjlh", "cbka", "mmnn", "nmmn",
                         "",     "",     "",     "",     ""};
    LevelSolver solver;
    ExpectHonest(board, solver.Solve(board), solver);
}

TEST(LevelSolver, GivesTheSameAnswersWhenReusedAfterALargeLevel) {
    engine::World world;
    const Level large = {"abcd", "efgh", "ijkl", "labc", "defg", "hijk", "klab",
                         "cdef", "ghij", "jkla", "bcde", "fghi", "",     ""};
    const Level small = {"aabb", "bbaa", ""};
    LevelSolver reused;
    SolveResult first = reused.Solve(large);
    ASSERT_EQ(first.status, Status::Solvable);
    EXPECT_TRUE(ReplaySolves(large, first.solution));
    SolveResult again = reused.Solve(small);
    EXPECT_EQ(again.moves, 6);
    EXPECT_EQ(again.statesSearched, LevelSolver().Solve(small).statesSearched);
}

TEST(LevelSolver, GivesUpWhenTheStateBudgetRunsOut) {
    engine::World world;
    LevelSolver solver({.exactStates = 3, .fallbackStates = 3});
    SolveResult result = solver.Solve({"abab", "baba", "", ""});
    EXPECT_EQ(result.status, Status::GaveUp);
    EXPECT_EQ(result.moves, -1);
}
