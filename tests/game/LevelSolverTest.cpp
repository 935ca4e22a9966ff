/*
 * Checks LevelSolver against boards with known answers and against an exhaustive search on random
 * ones, then its reuse and its state budget. A level is one string per flask with the top ball
 * last. CanMove holds the move rule for both helpers: ReplaySolves shows that a returned solution
 * is legal and ends solved, and FewestMovesByBreadthFirst supplies the move count to expect.
 */
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

using Level = std::vector<std::string>;
using Status = SolveResult::Status;

bool CanMove(const Level& level, LevelMove move) {
    const std::string& from = level[move.from];
    const std::string& to = level[move.to];
    // The empty checks come before back(), which is undefined on an empty string. A ball goes to
    // an empty flask or onto its own colour: "ab" may pour onto "b" but not onto "a".
    return move.from != move.to && !from.empty() && to.size() < 4 &&
           (to.empty() || to.back() == from.back());
}

// Plays the solution move by move with the game's rules and tells whether it ends solved.
bool ReplaySolves(Level level, const std::vector<LevelMove>& solution) {
    for (LevelMove move : solution) {
        if (!CanMove(level, move)) {
            return false;
        }
        level[move.to] += level[move.from].back();
        level[move.from].pop_back();
    }
    return LevelRules::IsSolved(level);
}

// Plain breadth-first search over every legal move: slow, but obviously right.
int FewestMovesByBreadthFirst(const Level& start) {
    // Holds the fewest moves to each board reached and doubles as the visited set.
    std::map<Level, int> seen{{start, 0}};
    std::queue<Level> open;
    open.push(start);
    while (!open.empty()) {
        Level level = open.front();
        open.pop();
        int depth = seen[level];
        // The queue hands boards out in order of depth, so the first solved one has the fewest
        // moves.
        if (LevelRules::IsSolved(level)) {
            return depth;
        }
        for (int from = 0; from < static_cast<int>(level.size()); ++from) {
            for (int to = 0; to < static_cast<int>(level.size()); ++to) {
                if (!CanMove(level, {from, to})) {
                    continue;
                }
                Level next = level;
                next[to] += next[from].back();
                next[from].pop_back();
                // A board met before was reached in as few moves or fewer. Queueing it again would
                // let a ball go back and forth forever on a board without a solution.
                if (seen.emplace(next, depth + 1).second) {
                    open.push(next);
                }
            }
        }
    }
    // Matches the move count the solver reports for an unsolvable level, so the two compare
    // directly.
    return -1;
}

}  // namespace

TEST(LevelSolver, FindsTheFewestMovesOfSmallLevels) {
    engine::World world;
    // Two full flasks without a third leave no legal move, so they are Unsolvable. Invalid are
    // five balls in one flask and a colour with only three balls.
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
        }
    }
}

// The pruned, heuristic search must agree with the exhaustive one, also on boards with partly
// filled flasks and on boards without a way out.
TEST(LevelSolver, AgreesWithExhaustiveSearchOnRandomBoards) {
    engine::World world;
    // The fixed seed repeats the same boards on each run, so a failure can be reproduced.
    engine::Random random(2024);
    LevelSolver solver;
    int unsolvable = 0;
    for (int round = 0; round < 120; ++round) {
        int colours = random.Range(2, 5);
        // The upper bounds are left out: 2 to 4 colours, with 0 to 2 flasks more than colours.
        Level level(colours + random.Range(0, 3));
        std::string balls;
        for (int colour = 0; colour < colours; ++colour) {
            balls += std::string(4, static_cast<char>('a' + colour));
        }
        for (char ball : balls) {
            int flask = random.Range(0, static_cast<int>(level.size()));
            // A full flask passes the ball on to the next, wrapping at the end. This stops because
            // there are at least as many flasks as colours: with 3 and 3, the twelfth ball still
            // finds the last free place.
            while (level[flask].size() == 4) {
                flask = (flask + 1) % static_cast<int>(level.size());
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
        } else {
            ++unsolvable;
        }
    }
    // Guards the sample itself: without such a board the unsolvable answer would go untested here.
    EXPECT_GT(unsolvable, 0) << "the sample should include boards without a solution";
}

TEST(LevelSolver, GivesTheSameAnswersWhenReusedAfterALargeLevel) {
    engine::World world;
    // Twelve full flasks of twelve colours and two empty ones.
    const Level large = {"abcd", "efgh", "ijkl", "labc", "defg", "hijk", "klab",
                         "cdef", "ghij", "jkla", "bcde", "fghi", "",     ""};
    const Level small = {"aabb", "bbaa", ""};
    LevelSolver reused;
    SolveResult first = reused.Solve(large);
    ASSERT_EQ(first.status, Status::Solvable);
    EXPECT_TRUE(ReplaySolves(large, first.solution));
    SolveResult again = reused.Solve(small);
    EXPECT_EQ(again.moves, 6);
    // Equal counts with a fresh solver show that nothing left from the large level steers the
    // second search, even where the answer would be the same.
    EXPECT_EQ(again.statesSearched, LevelSolver().Solve(small).statesSearched);
}

TEST(LevelSolver, GivesUpWhenTheStateBudgetRunsOut) {
    engine::World world;
    // Three states are too few for this board. GaveUp must stay distinct from Unsolvable, since
    // both report -1 moves.
    LevelSolver solver(3);
    SolveResult result = solver.Solve({"abab", "baba", "", ""});
    EXPECT_EQ(result.status, Status::GaveUp);
    EXPECT_EQ(result.moves, -1);
}
