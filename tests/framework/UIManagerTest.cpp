/*
 * Loads a scene with three screens, then drives UIManager through its static calls and checks the
 * active flags and the panel colour. Those calls act on the manager the scene built, so SetUp has
 * to load the scene before a test opens or looks up a screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "framework/UIManager.hpp"
#include "tests/framework/TestScene.hpp"

using engine::LogLevel;

namespace {

class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registering only stores the builder. It runs during LoadSceneNow, so game and shop are
        // null until then.
        world.RegisterScene(0, [this] {
            scene.Build();
            game = scene.AddScreen<test::GameScreen>(EGamestate::Game, true, {1, 0, 0, 1});
            shop = scene.AddScreen<test::ShopScreen>(EGamestate::Shop, false, {0, 1, 0, 1});
            auto* hidden = scene.AddScreen<test::RateScreen>(EGamestate::Rate);
            // This switches off the object holding the screen component. The visual below it
            // starts inactive for every screen, so that alone would not keep a screen from being
            // registered.
            hidden->gameObject()->SetActive(false);
        });
        world.LoadSceneNow(0);
    }
    engine::World world;
    engine::ScopedLogRecorder log;
    test::TestScene scene;
    test::GameScreen* game = nullptr;
    test::ShopScreen* shop = nullptr;
};

TEST_F(UIManagerTest, OpenScreenShowsOneScreenAndTintsThePanel) {
    using Zolvan::UIManager;
    UIManager::OpenScreen(EGamestate::Game);
    EXPECT_TRUE(game->screen->activeSelf());
    EXPECT_TRUE(scene.background->gameObject()->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(1, 0, 0, 1));

    UIManager::OpenScreen(EGamestate::Shop);  // no background: hidden, but tinted all the same
    EXPECT_FALSE(game->screen->activeSelf());
    EXPECT_TRUE(shop->screen->activeSelf());
    EXPECT_FALSE(scene.background->gameObject()->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(0, 1, 0, 1));

    UIManager::OpenScreen(EGamestate::Next);  // no screen: everything closed, panel untouched
    EXPECT_FALSE(shop->screen->activeSelf());
    EXPECT_EQ(scene.background->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(UIManagerTest, AdditionalScreensStayUntilTheNextOpenScreen) {
    using Zolvan::UIManager;
    UIManager::OpenScreen(EGamestate::Game);
    UIManager::OpenScreenAdditionaly(EGamestate::Shop);
    EXPECT_TRUE(game->screen->activeSelf());
    EXPECT_TRUE(shop->screen->activeSelf());
    // Game is open already, yet opening it again still closes the shop screen added on top.
    UIManager::OpenScreen(EGamestate::Game);
    EXPECT_FALSE(shop->screen->activeSelf());
}

TEST_F(UIManagerTest, ScreensOnInactiveObjectsAreNotRegistered) {
    using Zolvan::UIManager;
    EXPECT_EQ(UIManager::GetUIScreen<test::GameScreen>(), game);
    EXPECT_EQ(UIManager::GetUIScreen<test::RateScreen>(), nullptr);
    EXPECT_EQ(UIManager::GetUIScreen(EGamestate::Rate), nullptr);
    // The two lookups that came back null logged one error each, by class and by state; the
    // successful one logged none.
    EXPECT_EQ(log.sink().Count(LogLevel::Error), 2);
}

}  // namespace
