#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/BoardKind.hpp"
#include "game/levels/CanonicalForm.hpp"
#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/LevelGenerator.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

// Two generators with one seed make the same levels; each level is new up to colours and flask
// order, starts with no complete flask, and is proven winnable with its fewest moves.
TEST(LevelGenerator, MakesTheSameNewProvenLevelsForASeed) {
    engine::World world;
    LevelGenerator first({.seed = 42});
    LevelGenerator second({.seed = 42});
    std::set<std::string> seen;
    LevelSolver solver;
    for (int number = 1; number <= 16; ++number) {
        SCOPED_TRACE(number);
        std::optional<LevelGenerator::Level> level = first.Make(number);
        ASSERT_TRUE(level);
        std::optional<LevelGenerator::Level> twin = second.Make(number);
        ASSERT_TRUE(twin);
        EXPECT_EQ(level->puzzles, twin->puzzles);

        const LevelPlan plan = DifficultyCurve::Plan(number);
        EXPECT_EQ(static_cast<int>(level->puzzles.size()), plan.flasks());
        EXPECT_EQ(static_cast<int>(LevelRules::CountColours(level->puzzles).size()), plan.colours);
        for (const std::string& flask : level->puzzles) {
            EXPECT_FALSE(LevelRules::IsComplete(flask)) << flask;
        }
        EXPECT_TRUE(seen.insert(CanonicalForm(level->puzzles)).second) << "a repeat";
        SolveResult proof = solver.Solve(level->puzzles);
        EXPECT_TRUE(proof.optimal);
        EXPECT_EQ(proof.moves, level->difficulty.moves);
    }
}

// The first level's board is tiny: asked for it again and again, the generator runs out of new
// boards rather than repeat one, and never makes one it was told the catalogue has.
TEST(LevelGenerator, NeverRepeatsALevelItMadeOrKept) {
    engine::World world;
    LevelGenerator generator({.seed = 7, .candidates = 1, .attempts = 200});
    const Board kept = {"aab", "bba", "ab"};
    generator.Keep(kept);
    std::set<std::string> seen{CanonicalForm(kept)};
    int made = 0;
    while (std::optional<LevelGenerator::Level> level = generator.Make(1)) {
        ASSERT_TRUE(seen.insert(CanonicalForm(level->puzzles)).second)
            << ::testing::PrintToString(level->puzzles);
        ASSERT_LT(++made, 500) << "a three-flask board of two colours has few forms";
    }
    EXPECT_GT(made, 0);
}

// Measured on four threads or on one, the levels are the same: candidates are drawn and taken
// in one order. A level asked for by its plan and a seed is the plan's kind and size, the same
// for the same seed.
TEST(LevelGenerator, MakesTheSameLevelsOnAnyNumberOfThreadsAndFromAPlan) {
    engine::World world;
    LevelGenerator one({.seed = 9, .candidates = 6});
    LevelGenerator four({.seed = 9, .candidates = 6, .threads = 4});
    for (int number : {3, 121, 305, 309}) {
        SCOPED_TRACE(number);
        std::optional<LevelGenerator::Level> a = one.Make(number);
        std::optional<LevelGenerator::Level> b = four.Make(number);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->puzzles, b->puzzles);
        EXPECT_EQ(a->difficulty.score, b->difficulty.score);
        EXPECT_EQ(BoardKinds::Of(a->puzzles), DifficultyCurve::Plan(number).kind);
    }
    const LevelPlan plan = DifficultyCurve::Plan(305);
    ASSERT_EQ(plan.kind, BoardKind::OneSpare);
    std::optional<LevelGenerator::Level> daily =
        LevelGenerator({.candidates = 4}).Make(plan, 20270105);
    std::optional<LevelGenerator::Level> again =
        LevelGenerator({.candidates = 4}).Make(plan, 20270105);
    std::optional<LevelGenerator::Level> other =
        LevelGenerator({.candidates = 4}).Make(plan, 20270106);
    ASSERT_TRUE(daily && again && other);
    EXPECT_EQ(daily->puzzles, again->puzzles);
    EXPECT_NE(daily->puzzles, other->puzzles);
    EXPECT_EQ(BoardKinds::Of(daily->puzzles), BoardKind::OneSpare);
    EXPECT_EQ(static_cast<int>(daily->puzzles.size()), plan.flasks());
}

}  // namespace
