#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/Application.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/CameraInstaller.hpp"
#include "framework/UIManager.hpp"
#include "game/systems/AnimateCoinsSystem.hpp"
#include "game/systems/HudDockSystem.hpp"
#include "game/ui/GameUIScreen.hpp"
#include "game/ui/SettingsUIScreen.hpp"
#include "game/ui/TutorialUIScreen.hpp"
#include "tests/game/LevelSceneFixture.hpp"

using ::testing::ElementsAreArray;

namespace {

const char* const kButtons[] = {"restartButton", "undoButton", "bonusFlaskButton", "shopButton"};

class HudTest : public gametest::LevelSceneFixture {
protected:
    TutorialUIScreen* Tutorial() { return Zolvan::UIManager::GetUIScreen<TutorialUIScreen>(); }
    std::vector<bool> Hints() {
        std::vector<bool> shown;
        for (engine::GameObject* hint : Tutorial()->advices) {
            shown.push_back(hint->activeSelf());
        }
        return shown;
    }
};

TEST_F(HudTest, TheFirstLevelsHintFollowsThePlay) {
    StartAt(0);
    const std::vector<bool> lift{true, false};
    const std::vector<bool> drop{false, true};
    EXPECT_EQ(Hints(), lift);
    struct Step {
        const char* what;
        std::vector<size_t> taps;
        std::vector<bool> hints;
    };
    // Level 1 as shipped: flask 1 takes flask 0's top ball.
    const Step steps[] = {
        {"a ball lifted", {0}, drop}, {"the ball put back", {0}, lift},
        {"lifted again", {0}, drop},  {"dropped into another flask", {1}, lift},
        {"another lift", {2}, drop},
    };
    for (const Step& step : steps) {
        for (size_t flask : step.taps) {
            TapFlask(flask);
        }
        Wait(0.7);
        EXPECT_EQ(Hints(), step.hints) << step.what;
    }
}

TEST_F(HudTest, TheFirstLevelsHintGoesOnceTheLevelIsWon) {
    StartAt(0);
    PlayToTheEnd();
    for (int i = 0; i < 60 && !game().isBusy; ++i) {
        Frames(1);
    }
    ASSERT_TRUE(game().isBusy) << "the win did not begin";
    Frames(1);
    EXPECT_EQ(Hints(), std::vector<bool>({false, false}));
}

TEST_F(HudTest, TheSecondLevelHidesTheButtonsAndShowsTheSecondPanelWhateverIsTapped) {
    StartAt(1);
    EXPECT_EQ(Text("levelText"), "Level 2");
    for (const char* name : kButtons) {
        EXPECT_FALSE(Active(Button(name)->gameObject())) << name;
    }
    EXPECT_FALSE(Active(Tutorial()->tutorials[0]));
    EXPECT_TRUE(Active(Tutorial()->tutorials[1]));
    std::vector<bool> hints = Hints();
    TapFlask(0);
    TapFlask(1);
    Wait(0.7);
    EXPECT_EQ(Hints(), hints);
    EXPECT_TRUE(Active(Tutorial()->tutorials[1]));
}

TEST_F(HudTest, TheThirdLevelShowsEveryButtonAndNoTutorial) {
    StartAt(2);
    EXPECT_EQ(Text("levelText"), "Level 3");
    for (const char* name : kButtons) {
        EXPECT_TRUE(Active(Button(name)->gameObject())) << name;
    }
    EXPECT_FALSE(Active(Tutorial()->screen));
}

// On every phone shape from 9:21 to 3:4 and in both views of the board: the row's buttons stand
// in equal gaps from side to side, whole on the screen, on the dock; the dock covers the
// board's near edge, so the board never ends in a bare line, and leaves every flask in view.
TEST_F(HudTest, TheButtonsShareTheDockEvenlyAndTheDockMeetsTheBoardOnEveryShape) {
    const glm::ivec2 shapes[] = {
        {1080, 2520}, {1080, 2340}, {1080, 1920}, {1080, 1620}, {1080, 1440}};
    struct Board {
        const char* name;
        std::vector<std::string> puzzles;
    };
    const Board boards[] = {
        {"a small board, normal view", {"ab", "ba", ""}},
        {"the largest board, large view", std::vector<std::string>(16, "")},
    };
    for (glm::ivec2 shape : shapes) {
        for (const Board& board : boards) {
            SCOPED_TRACE(std::string(board.name) + " on " + std::to_string(shape.x) + "x" +
                         std::to_string(shape.y));
            world.screen() = {shape.x, shape.y};
            std::vector<std::string> puzzles = board.puzzles;
            puzzles[0] = "ab";
            StartLevel(5, puzzles);
            Frames(1);
            const float width = static_cast<float>(shape.x);
            std::vector<engine::Canvas::Rect> row;
            for (const char* name :
                 {"restartButton", "undoButton", "hintButton", "bonusFlaskButton", "shopButton"}) {
                row.push_back(engine::Canvas::ScreenRect(Button(name)->transform()));
            }
            std::vector<float> gaps{row.front().position.x};
            for (size_t i = 1; i < row.size(); ++i) {
                gaps.push_back(row[i].position.x - row[i - 1].position.x - row[i - 1].size.x);
            }
            gaps.push_back(width - row.back().position.x - row.back().size.x);
            for (float gap : gaps) {
                EXPECT_NEAR(gap, gaps.front(), 0.5f);
                EXPECT_GE(gap, 8.0f) << "room between the buttons and at the screen's sides";
            }
            engine::Canvas::Rect dock =
                engine::Canvas::ScreenRect(Zolvan::UIManager::GetUIScreen<GameUIScreen>()->Dock());
            for (const engine::Canvas::Rect& button : row) {
                EXPECT_GE(button.position.y, dock.position.y) << "on the dock";
                EXPECT_LE(button.position.y + button.size.y, static_cast<float>(shape.y));
                EXPECT_NEAR(button.position.y + button.size.y,
                            row.front().position.y + row.front().size.y, 0.5f)
                    << "in one row";
            }
            // The near edge of the board, on screen, lies under the dock.
            auto* docking = Zolvan::Bootstrap::GetSystem<HudDockSystem>();
            float edge = static_cast<float>(shape.y) -
                         docking->BoardEdgeHeight() * engine::Canvas::ScaleFactor();
            EXPECT_GT(edge, dock.position.y);
            for (FlaskComponent* flask : game().flasks) {
                glm::vec2 foot = game().camera->WorldToScreenPoint(flask->transform()->position());
                EXPECT_LT(foot.y, dock.position.y) << "a flask stands on the board, in view";
            }
        }
    }
}

// A window that changes shape during the level (its cameras fitted again) gets the dock a fresh
// start on that shape would have. The shipped table reaches under the dock's least height in
// front of every board; on a table shorter than the board its near edge shows, and the dock
// rises to it, as high as the framing of the board on each shape puts it.
TEST_F(HudTest, TheDockFollowsAScreenThatChangesShape) {
    ASSERT_EQ(ChangeSceneValue("\"planeSizes\": [[10.4, 12.4], [13.0, 12.8]]",
                               "\"planeSizes\": [[10.4, 3.0], [13.0, 3.0]]"),
              "");
    auto dockHeight = [] {
        return Zolvan::UIManager::GetUIScreen<GameUIScreen>()->Dock()->sizeDelta.y;
    };
    world.screen() = {1080, 2520};
    StartAt(5);
    const float tall = dockHeight();
    world.screen() = {1080, 1620};
    StartAt(5);
    const float wide = dockHeight();
    ASSERT_NE(tall, wide);
    world.screen() = {1080, 2520};
    for (auto* installer : world.FindObjectsOfType<Zolvan::CameraInstaller>(true)) {
        installer->Process();
    }
    Frames(1);
    EXPECT_FLOAT_EQ(dockHeight(), tall);
}

TEST_F(HudTest, TheMoneyCountsUpToTheAmountEarnedSinceTheLastStart) {
    Zolvan::PlayerData saved;
    saved.level = 2;
    saved.currency.money = 1250;
    saved.currency.lastMoney = 1000;
    Save(saved);
    Start();
    EXPECT_EQ(player().currency.lastMoney, 1250) << "taken over at once";
    EXPECT_NE(Text("moneyText"), "1,250") << "still counting";
    Wait(1.1);
    // Grouped as English writes its numbers.
    EXPECT_EQ(Text("moneyText"), "1,250");
}

// The HUD ends on the player's money whatever changed it in the shop, also while the level
// start's count-up is still running.
struct ShopMoneyCase {
    const char* name;
    const char* button;
    double wait;  // from the press until back to the level
};

class HudShopMoneyTest : public HudTest, public ::testing::WithParamInterface<ShopMoneyCase> {};

TEST_P(HudShopMoneyTest, TheHudEndsOnThePlayersMoney) {
    const ShopMoneyCase& c = GetParam();
    Zolvan::PlayerData saved;
    saved.level = 3;
    saved.currency.money = 465;
    saved.currency.lastMoney = 400;
    Save(saved);
    ads->SetLoadLatency(0.05);
    Start();
    Frames(6);  // a video is ready; the count is far from done
    ASSERT_NE(Text("moneyText"), "465");
    ASSERT_TRUE(Button("shopButton")->Click());
    ASSERT_TRUE(Button(c.button)->Click()) << c.button;
    Wait(c.wait);
    ASSERT_NE(player().currency.money, 465) << "nothing was bought or earned";
    Zolvan::Bootstrap::ChangeGameState(EGamestate::Game);
    Wait(2.0);
    EXPECT_EQ(Text("moneyText"), std::to_string(player().currency.money));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, HudShopMoneyTest,
    ::testing::Values(ShopMoneyCase{"APurchaseInTheFirstSecond", "buy:candy", 0.0},
                      ShopMoneyCase{"CoinsFromTheVideoCard", "bonusCard:Ball", 6.0},
                      ShopMoneyCase{"CoinsFromTheExtraButton", "extraButton", 6.0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HudTest, TheShopButtonOpensTheShopAndTheBoardWaitsForTheReturn) {
    StartAt(3);
    Move(0, 3);
    std::vector<FlaskComponent*> flasks = game().flasks;
    std::vector<std::vector<int>> board = Board();
    size_t history = game().moveCommands.size();
    ASSERT_TRUE(Button("shopButton")->Click());
    EXPECT_EQ(State(), "Shop");
    Wait(1.0);
    Zolvan::Bootstrap::ChangeGameState(EGamestate::Game);
    EXPECT_EQ(State(), "Game");
    EXPECT_EQ(game().flasks, flasks);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(game().moveCommands.size(), history);
    EXPECT_EQ(Text("levelText"), "Level 4");
}

struct CountCase {
    int from, to;
    float frame;
    std::vector<std::string> shown;  // from the frame the count starts in
};

TEST(AnimateCoinsTest, TheCountWritesOneValuePerFrameAndEndsOnTheAmount) {
    const std::vector<CountCase> table{
        {100, 160, 0.25f, {"+115", "+130", "+145", "+160", "+160"}},
        {160, 100, 0.25f, {"+145", "+130", "+115", "+100", "+100"}},
        {50, 50, 0.25f, {"+50", "+50", "+50", "+50", "+50"}},
        {0, 90, 2.0f, {"+90", "+90"}},
    };
    for (const CountCase& c : table) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        engine::World world;
        engine::ScopedLogRecorder log;  // no HUD here: the system's screen look-up fails aloud
        auto* coins = engine::GameObject::Create("coins")->AddComponent<AnimateCoinsSystem>();
        auto* text = engine::GameObject::Create("text")->AddComponent<engine::Text>();
        world.Tick(c.frame);  // the count starts inside a frame of that length
        coins->Animate(c.to, c.from, 1.0f, text, "+{0}");
        std::vector<std::string> shown{text->text};
        while (shown.size() < c.shown.size()) {
            world.Tick(c.frame);
            shown.push_back(text->text);
        }
        EXPECT_THAT(shown, ElementsAreArray(c.shown));
        // Ended: a later write to the text stays.
        text->text = "x";
        world.Tick(c.frame);
        EXPECT_EQ(text->text, "x");
    }
}

}  // namespace

TEST_F(HudTest, TheBackButtonLeavesTheAppOnceTheSceneStarts) {
    EXPECT_FALSE(world.application().backButtonLeavesApp());
    StartAt(2);
    EXPECT_TRUE(world.application().backButtonLeavesApp());
}

// Back closes what is on top, and on the bare board leaves the app where it can leave (the
// window) and leaves the level as it was where it cannot (a page keeps playing it).
TEST_F(HudTest, TheBackKeyClosesTheScreenOnTopAndLeavesTheBoardAsItWas) {
    struct Case {
        const char* where;
        const char* opener;  // null: the bare board
        bool canLeave;
        bool leaves;
    };
    // The window's bare board last: a quit, once asked for, stays asked for.
    const Case cases[] = {{"the bare board of a page", nullptr, false, false},
                          {"the settings", "settingsButton", true, false},
                          {"the shop", "shopButton", true, false},
                          {"the bare board of a window", nullptr, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        world.application().SetCanLeave(c.canLeave);
        StartAt(3);
        Move(0, 3);
        const std::vector<std::vector<int>> board = Board();
        if (c.opener) {
            ASSERT_TRUE(Button(c.opener)->Click());
            Wait(0.5);
        }
        world.input().QueueBack();
        Frames(1);
        EXPECT_EQ(world.application().quitRequested(), c.leaves);
        Wait(0.5);
        EXPECT_EQ(State(), "Game");
        EXPECT_FALSE(Active(Zolvan::UIManager::GetUIScreen<SettingsUIScreen>()->screen));
        EXPECT_EQ(Board(), board);
        EXPECT_EQ(game().moveCommands.size(), 2u) << "back took a move back or restarted";
        // The board takes taps again: nothing of the closed screen is left in the way.
        TapFlask(1);
        Wait(0.5);
        EXPECT_EQ(game().moveCommands.size(), 3u);
    }
}
