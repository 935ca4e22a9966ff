/*
 * Loads the level catalogue from the source tree and holds the levels to the game's rules. The
 * first test solves every level and runs the catalogue's own check; the second looks at how the
 * difficulty and the board size grow.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

// The levels as shipped in the source tree, not a copy made for the test.
TEST(ShippedLevels, AreAllSolvableCheckedAndNeverStartComplete) {
    engine::World world;
    std::string error;
    auto catalogue = LevelCatalogue::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
    ASSERT_TRUE(catalogue) << error;
    const auto& levels = catalogue->config().Levels();
    ASSERT_GE(levels.size(), 100u);

    LevelSolver solver;
    for (const LevelConfig* level : levels) {
        SCOPED_TRACE(level->name());
        const auto& puzzles = level->Puzzles();
        EXPECT_LE(LevelRules::CountColours(puzzles).size(), 12u);
        for (const std::string& flask : puzzles) {
            EXPECT_FALSE(LevelRules::IsComplete(flask)) << flask;
        }
        SolveResult result = solver.Solve(puzzles);
        EXPECT_EQ(result.status, SolveResult::Status::Solvable);
        // Zero moves would mean a board that is solved before the player touches it.
        EXPECT_GT(result.moves, 0);
    }

    // Recording starts after the solving, so the counts below concern the messages of Check.
    engine::ScopedLogRecorder log;
    catalogue->config().Check();
    EXPECT_EQ(log.sink().Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(log.sink().Contains(engine::LogLevel::Info, "All levels has been properly set up"));
}

TEST(ShippedLevels, StartGentleAndGrowToTheLargeView) {
    engine::World world;
    std::string error;
    auto catalogue = LevelCatalogue::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
    ASSERT_TRUE(catalogue) << error;
    const auto& levels = catalogue->config().Levels();
    // Stops the test here on a short catalogue, before levels 0 and 1 are indexed.
    ASSERT_GE(levels.size(), 100u);

    LevelSolver solver;
    EXPECT_EQ(levels[0]->name(), "Level 1");
    EXPECT_LE(solver.Solve(levels[0]->Puzzles()).moves, 4);
    EXPECT_LT(solver.Solve(levels[0]->Puzzles()).moves, solver.Solve(levels[1]->Puzzles()).moves);
    // More than 8 flasks switches the board to the large-level view.
    size_t firstLarge = 0;
    while (firstLarge < levels.size() && levels[firstLarge]->Puzzles().size() <= 8) {
        ++firstLarge;
    }
    // The index is zero-based, hence the + 1. Without a large level it would equal the catalogue's
    // size, at least 100, and fail the upper limit.
    EXPECT_GE(firstLarge + 1, 30u);
    EXPECT_LE(firstLarge + 1, 40u);
}
