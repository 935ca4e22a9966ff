/*
 * Checks play time on a simulated clock: 75.9 seconds count as 75, and a start still 24.1 seconds
 * ahead of now gives 0.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Clock.hpp"
#include "engine/core/World.hpp"
#include "game/GameExtensions.hpp"

namespace {

TEST(GameExtensionsTest, PlayTimeIsWholeSecondsAndNeverNegative) {
    engine::World world;
    world.clock().Simulate(engine::MakeUtc(2026, 12, 23, 8, 0, 0));
    engine::UtcTime start = world.clock().UtcNow();
    world.clock().Advance(75.9);
    EXPECT_EQ(GameExtensions::GetPlayTime(start), 75);
    EXPECT_EQ(GameExtensions::GetPlayTime(start + std::chrono::seconds(100)), 0);
}

}  // namespace
