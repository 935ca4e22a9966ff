/*
 * Checks random picks and the length-bounded append: a list of one can yield only its own element,
 * and pushing 4 onto {1, 2, 3} with limit 3 drops the front 1, while a shorter list just grows.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "framework/CollectionExtensions.hpp"

using ::testing::ElementsAre;

namespace {

TEST(CollectionExtensionsTest, RandomPicksAndTheBoundedList) {
    engine::World world;
    std::vector<int> one{42};
    EXPECT_EQ(Zolvan::CollectionExtensions::GetRandom(one), 42);
    std::vector<int> list{1, 2, 3};
    int rng = -1;
    Zolvan::CollectionExtensions::GetRandom(list, rng, 0, 2);
    EXPECT_EQ(rng, 2);
    Zolvan::CollectionExtensions::Push(list, 4, 3);
    EXPECT_THAT(list, ElementsAre(2, 3, 4));
    std::vector<int> shortList{1};
    Zolvan::CollectionExtensions::Push(shortList, 2, 3);
    EXPECT_THAT(shortList, ElementsAre(1, 2));
}

}  // namespace
