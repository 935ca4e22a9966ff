#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/GreedyPlayer.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/game/ShortestMoves.hpp"

namespace {

TEST(DifficultyMeter, MeasuresTheSameLevelTheSameAndSeesItsTraps) {
    engine::World world;
    DifficultyMeter meter;
    // Every first move of this one can still be won, and random play cannot lose it.
    std::optional<LevelDifficulty> easy = meter.Measure({"aaab", "bbba", ""}, 1);
    ASSERT_TRUE(easy);
    EXPECT_EQ(easy->moves, 3);
    EXPECT_EQ(easy->winningFirstMoves, 1.0);
    EXPECT_EQ(easy->deadEndRate, 0.0);

    // Three of this one's four first moves lose it.
    const Board trap = {"bddb", "ccb", "dda", "acc", "aab"};
    std::optional<LevelDifficulty> hard = meter.Measure(trap, 5);
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->moves, leveltest::FewestMovesByBreadthFirst(trap));
    int winning = 0;
    const std::vector<LevelMove> firstMoves = LevelRules::LegalMoves(trap);
    for (LevelMove move : firstMoves) {
        Board after = trap;
        LevelRules::Move(after, move);
        winning += leveltest::FewestMovesByBreadthFirst(after) >= 0 ? 1 : 0;
    }
    EXPECT_DOUBLE_EQ(hard->winningFirstMoves,
                     static_cast<double>(winning) / static_cast<double>(firstMoves.size()));
    EXPECT_LT(hard->winningFirstMoves, 1.0);
    EXPECT_GT(hard->deadEndRate, 0.0);
    EXPECT_GT(hard->score, easy->score);
    std::optional<LevelDifficulty> again = meter.Measure(trap, 5);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->deadEndRate, hard->deadEndRate);

    EXPECT_FALSE(meter.Measure({"abab", "baba"}, 1)) << "no way to win, nothing to measure";
}

// Along the proven solution, a trap is a position where at most half of the legal moves keep
// the level winnable and a one-safe-move position one where exactly one does: counted here with
// a breadth-first search that is slow but plainly right.
TEST(DifficultyMeter, CountsTrapsAndOneSafeMovesAlongTheSolution) {
    engine::World world;
    DifficultyMeter meter;
    for (const Board& level : std::vector<Board>{
             {"bddb", "ccb", "dda", "acc", "aab"},
             {"abc", "bca", "cab", "abc", ""},
             {"abcd", "cdab", "bdac", "dcba", ""},
         }) {
        SCOPED_TRACE(::testing::PrintToString(level));
        std::optional<SolveResult> proof = meter.Prove(level);
        ASSERT_TRUE(proof);
        std::optional<LevelDifficulty> measured = meter.Measure(level, 3);
        ASSERT_TRUE(measured);
        int traps = 0;
        int oneSafe = 0;
        size_t options = 0;
        Board board = level;
        for (LevelMove step : proof->solution) {
            const std::vector<LevelMove> moves = LevelRules::LegalMoves(board);
            int winning = 0;
            for (LevelMove move : moves) {
                Board after = board;
                LevelRules::Move(after, move);
                winning += leveltest::FewestMovesByBreadthFirst(after) >= 0 ? 1 : 0;
            }
            traps += 2 * winning <= static_cast<int>(moves.size()) ? 1 : 0;
            oneSafe += winning == 1 ? 1 : 0;
            options += moves.size();
            LevelRules::Move(board, step);
        }
        EXPECT_EQ(measured->traps, traps);
        EXPECT_EQ(measured->oneSafeMoves, oneSafe);
        EXPECT_DOUBLE_EQ(measured->branching, static_cast<double>(options) /
                                                  static_cast<double>(proof->solution.size()));
    }
    std::optional<LevelDifficulty> trapped = meter.Measure({"bddb", "ccb", "dda", "acc", "aab"}, 1);
    ASSERT_TRUE(trapped);
    EXPECT_GT(trapped->traps, 0) << "three of its four first moves lose it";
}

// A board the quick search runs out on is not taken for winnable: along this level's solution
// a few lost boards need more than the quick search's 22,000 boards to be proven lost, and a
// meter that counted them winnable missed the traps they make. The truth here comes from a
// search big enough to decide every board this level reaches.
TEST(DifficultyMeter, AsksAtLengthWhatTheQuickSearchCannotDecide) {
    engine::World world;
    DifficultyMeter meter;
    LevelSolver exhaustive({.exactStates = 3'000'000, .fallbackStates = 0});
    const Board level = {"abcd", "eefg", "hijj", "hcck", "adlb", "amgm", "ncji", "nkme",
                         "hdfe", "nlfi", "kgbd", "hlgj", "aibk", "nlfm", "",     ""};
    std::optional<SolveResult> proof = meter.Prove(level);
    ASSERT_TRUE(proof);
    std::optional<LevelDifficulty> measured = meter.Measure(level, 1108);
    ASSERT_TRUE(measured);
    int traps = 0;
    int oneSafe = 0;
    int undecided = 0;
    Board board = level;
    for (LevelMove step : proof->solution) {
        const std::vector<LevelMove> moves = LevelRules::LegalMoves(board);
        int winning = 0;
        for (LevelMove move : moves) {
            Board after = board;
            LevelRules::Move(after, move);
            const SolveResult::Status status = exhaustive.Solve(after).status;
            ASSERT_NE(status, SolveResult::Status::GaveUp);
            winning += status == SolveResult::Status::Solvable ? 1 : 0;
            undecided +=
                LevelSolver({.exactStates = 2'000, .fallbackStates = 20'000}).Solve(after).status ==
                        SolveResult::Status::GaveUp
                    ? 1
                    : 0;
        }
        traps += 2 * winning <= static_cast<int>(moves.size()) ? 1 : 0;
        oneSafe += winning == 1 ? 1 : 0;
        LevelRules::Move(board, step);
    }
    EXPECT_GT(undecided, 0) << "no board here that the quick search cannot decide";
    EXPECT_EQ(measured->traps, traps);
    EXPECT_EQ(measured->oneSafeMoves, oneSafe);
}

// How deep the most buried colour lies: the balls of other colours above its balls, in every
// flask from its lowest ball up.
TEST(DifficultyMeter, MeasuresTheMostBuriedColour) {
    engine::World world;
    DifficultyMeter meter;
    struct Case {
        Board level;
        int burial;
    };
    for (const Case& c : std::vector<Case>{
             {{"aaab", "bbba", ""}, 1},
             // 'a' at the bottom of four flasks under three balls each.
             {{"abbb", "accc", "addd", "aeee", "bcde", "", ""}, 12},
             {{"abcd", "abcd", "abcd", "abcd", "", ""}, 12},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.level));
        std::optional<LevelDifficulty> measured = meter.Measure(c.level, 1);
        ASSERT_TRUE(measured);
        EXPECT_EQ(measured->burial, c.burial);
    }
}

// The player who never plans wins a board where stacking is all it takes, and loses one whose
// first stacking move buries what it needs.
TEST(GreedyPlayer, WinsWhereStackingIsEnoughAndLosesATrap) {
    EXPECT_TRUE(GreedyPlayerWins({"aaab", "bbba", ""}, 10));
    EXPECT_TRUE(GreedyPlayerWins({"aaaa", "bbbb"}, 10)) << "solved already";
    EXPECT_FALSE(GreedyPlayerWins({"abab", "baba"}, 10)) << "no move at all";
    EXPECT_FALSE(GreedyPlayerWins({"aaab", "bbba", ""}, 1)) << "out of moves";
    // Every one of these is won by some line of play, yet the greedy player loses some of
    // them: it does not look ahead.
    int lost = 0;
    engine::Random random(11);
    LevelPlan plan;
    plan.kind = BoardKind::OneSpare;
    plan.colours = 5;
    plan.empty = 1;
    DifficultyMeter meter;
    for (int drawn = 0; drawn < 200 && lost == 0; ++drawn) {
        const Board board = LevelGenerator::Draw(plan, random);
        if (meter.Prove(board) && !GreedyPlayerWins(board, 200)) {
            ++lost;
        }
    }
    EXPECT_GT(lost, 0);
}

// The score weighs what makes players fail above length: the tight eight-colour boards with one
// empty flask, short as they are, rank above the plain long ones of fourteen colours.
TEST(DifficultyMeter, RanksTheTightBoardsAboveTheLongPlainOnes) {
    engine::World world;
    DifficultyMeter meter(LevelGenerator::Options{}.proofStates);
    auto meanOf = [&](const LevelPlan& plan, uint64_t seed) {
        engine::Random random(seed);
        double score = 0;
        double moves = 0;
        int measured = 0;
        for (int drawn = 0; drawn < 2000 && measured < 6; ++drawn) {
            const Board board = LevelGenerator::Draw(plan, random);
            if (std::optional<LevelDifficulty> d = meter.Measure(board, 1)) {
                score += d->score;
                moves += d->moves;
                ++measured;
            }
        }
        EXPECT_EQ(measured, 6);
        return std::pair{score / measured, moves / measured};
    };
    LevelPlan tight;
    tight.kind = BoardKind::OneSpare;
    tight.colours = 8;
    tight.empty = 1;
    LevelPlan plain;
    plain.colours = 14;
    plain.empty = 2;
    const auto [tightScore, tightMoves] = meanOf(tight, 5);
    const auto [plainScore, plainMoves] = meanOf(plain, 5);
    EXPECT_LT(tightMoves, plainMoves);
    EXPECT_GT(tightScore, plainScore);
}

}  // namespace
