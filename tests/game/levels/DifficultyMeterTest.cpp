#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/LevelRules.hpp"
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

}  // namespace
