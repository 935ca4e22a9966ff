/*
 * Covers the enum names and the random draws of ZovidozaExtensions. A value without a name, such
 * as 4, gives an empty optional.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "framework/ZovidozaExtensions.hpp"

using ::testing::ElementsAre;

namespace {

TEST(ZovidozaExtensionsTest, NamesAndRandomPicksWithinTheirBounds) {
    engine::World world;
    using Zolvan::ZovidozaExtensions;
    EXPECT_EQ(ZovidozaExtensions::GetName(EGamestate::Next_v2), "Next_v2");
    EXPECT_EQ(ZovidozaExtensions::GetName(static_cast<EGamestate>(4)), std::nullopt);
    EXPECT_THAT(ZovidozaExtensions::GetNames({EGamestate::Game, EGamestate::Shop}),
                ElementsAre("Game", "Shop"));
    bool sawMin = false;
    for (int i = 0; i < 500; ++i) {
        // The integer draw leaves its upper bound out, so {3, 6} gives 3, 4 or 5, while the float
        // draw may reach its own.
        int drawn = ZovidozaExtensions::FromMinMax(Zolvan::IntPair{3, 6});
        ASSERT_GE(drawn, 3);
        ASSERT_LT(drawn, 6);
        sawMin |= drawn == 3;
        float real = ZovidozaExtensions::FromMinMax(glm::vec2(0.18f, 0.19f));
        ASSERT_GE(real, 0.18f);
        ASSERT_LE(real, 0.19f);
    }
    // The lower bound itself has to come up.
    EXPECT_TRUE(sawMin);
}

}  // namespace
