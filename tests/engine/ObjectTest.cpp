/*
 * Checks that an object created while a world exists keeps its name.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"

TEST(Smoke, WorldStarts) {
    engine::World world;
    auto* object = engine::GameObject::Create("a");
    EXPECT_EQ(object->name(), "a");
}
