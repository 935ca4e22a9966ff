/*
 * Checks how a GameState built straight from a list of systems treats entries by the lifecycle
 * interfaces they implement.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/GameState.hpp"
#include "tests/framework/TestScene.hpp"

using ::testing::ElementsAre;

namespace {

TEST(GameStateTest, EntriesWithoutLifecycleInterfacesStayEmptyAndAreNeverCalled) {
    engine::World world;
    auto* object = engine::GameObject::Create("o");
    auto* passive = object->AddComponent<test::Passive>();
    auto* init = object->AddComponent<test::InitOnly>();
    // Passive ends up as null just like the real null beside it, and the list keeps its length, so
    // slot numbers still match the input.
    Zolvan::GameState state(EGamestate::Game, false, {passive, nullptr, init});
    ASSERT_EQ(state.Systems().size(), 3u);
    EXPECT_EQ(state.Systems()[0], nullptr);
    EXPECT_EQ(state.Systems()[1], nullptr);
    EXPECT_TRUE(state.RunningSystems().empty());
    test::Journal().clear();
    state.Deactivate();  // not restarting, not initialised: nothing
    state.Activate();
    state.Activate();  // already initialised: screen only
    EXPECT_THAT(test::Journal(), ElementsAre("InitOnly.init"));
}

}  // namespace
