/*
 * Builds small object trees by hand and turns them into a state machine through InstallGameStates.
 * One test takes its state from a setuper component whose child objects carry the systems, the
 * other takes two states from plain settings records. Both then read the current state back and
 * compare its systems slot by slot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/GameStateInstaller.hpp"
#include "tests/framework/TestScene.hpp"

using ::testing::ElementsAre;

namespace {

// Slots follow child order. An active child without a system of its own still takes a null slot,
// while an inactive child takes none, so four children give three slots.
TEST(GameStateInstallerTest, SetupersTakeTheFirstSystemOfEachActiveDirectChild) {
    engine::World world;
    auto* setuperObject = engine::GameObject::Create("State");
    auto* setuper = setuperObject->AddComponent<Zolvan::GameStateSetuper>();
    setuper->type = EGamestate::Game;
    auto child = [&](const char* name) {
        return engine::GameObject::Create(name, setuperObject->transform());
    };
    auto* a = child("a")->AddComponent<test::SystemA>();
    child("empty");
    auto* inactive = child("inactive");
    inactive->AddComponent<test::SystemB>();
    inactive->SetActive(false);
    auto* withGrandchild = child("grand");
    engine::GameObject::Create("g", withGrandchild->transform())->AddComponent<test::SystemC>();

    auto* installerObject = engine::GameObject::Create("Installer");
    auto* installer = installerObject->AddComponent<Zolvan::GameStateInstaller>();
    installer->firstGameState = EGamestate::Game;
    installer->getFromScene = false;
    installer->gameStateSetupers = {setuper};
    auto fsm = installer->InstallGameStates();
    ASSERT_NE(fsm, nullptr);
    const auto& systems = fsm->State()->Systems();
    ASSERT_EQ(systems.size(), 3u);  // a, the empty child, the grandchild holder
    EXPECT_EQ(systems[0], static_cast<Zolvan::IGameSystem*>(a));
    EXPECT_EQ(systems[1], nullptr);
    EXPECT_EQ(systems[2], nullptr);
}

TEST(GameStateInstallerTest, SettingsRecordsKeepTheConfiguredOrder) {
    engine::World world;
    auto* object = engine::GameObject::Create("Systems");
    auto* a = object->AddComponent<test::SystemA>();
    auto* b = object->AddComponent<test::SystemB>();
    auto* installer = object->AddComponent<Zolvan::GameStateInstaller>();
    installer->useSceneObjects = false;
    installer->firstGameState = EGamestate::Shop;
    // Each record reads state, systems, allowed next states, restarting. b is listed before a
    // although a was added to the object first, so following component order would put a in slot 0
    // and fail below.
    installer->gameStateDatas = {{EGamestate::Shop, {b, a}, {EGamestate::Game}, true},
                                 {EGamestate::Game, {a}, {EGamestate::Shop}, false}};
    auto fsm = installer->InstallGameStates();
    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->CurrentStateName(), "Shop");
    EXPECT_TRUE(fsm->State()->IsRestarting());
    EXPECT_EQ(fsm->State()->RunningSystems()[0], static_cast<Zolvan::IRunning*>(b));
    // The transition table is keyed and filled with state names, not enum values.
    EXPECT_THAT(fsm->allowedTransition.at("Game"), ElementsAre("Shop"));
}

}  // namespace
