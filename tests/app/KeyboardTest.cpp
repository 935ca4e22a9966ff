// Playing by keys through the line protocol: the focus over the flasks and the buttons, the
// keys that lift and drop, the HUD's letters, Tab over a reward screen, and Escape.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;

// The focus as the state reports it, as text, so a failure shows it.
std::string FlaskFocus(int index) {
    Json focus = Json::Object();
    focus.Set("flask", Json::Int(index));
    return focus.Dump();
}

std::string ButtonFocus(const std::string& name) {
    Json focus = Json::Object();
    focus.Set("button", Json::String(name));
    return focus.Dump();
}

std::vector<std::string> InteractableButtons(const Json& state) {
    std::vector<std::string> names;
    for (const Json& button : state.Find("buttons")->items()) {
        if (button.Find("interactable")->AsBool()) {
            names.push_back(button.Find("name")->AsString());
        }
    }
    return names;
}

class Keyboard : public Session {
protected:
    // Level 4 (stored 3): five flasks in three rows. Flasks are numbered from the front row's
    // right end leftwards, then the next row's, so the reading order (top row first, each from
    // the left) is 4 / 3 2 / 1 0.
    void StartOnLevel4() {
        SavePlayer(R"({"level":3,"currency":{"money":40,"lastMoney":40}})");
        Start();
        Send("frames 3");
    }

    std::string Focus() { return Send("state").Find("focus")->Dump(); }
    // The name of the focused button; empty when no button has it.
    std::string FocusedButton() {
        const Json state = Send("state");
        const Json* button = state.Find("focus")->Find("button");
        return button ? button->AsString() : std::string();
    }

    Json Key(const std::string& name) {
        Json answer = Send("key " + name);
        EXPECT_TRUE(IsOk(answer)) << name << ": " << answer.Dump();
        return answer;
    }

    // Arrows the focus onto a flask and presses Enter there.
    void EnterAt(int flask) {
        for (int i = 0; i < 20 && Focus() != FlaskFocus(flask); ++i) {
            Key("ArrowRight");
        }
        ASSERT_EQ(Focus(), FlaskFocus(flask));
        Key("Enter");
    }

    void WaitStill() {
        for (int i = 0; i < 100 && Send("state").Find("busy")->AsBool(); ++i) {
            Send("wait 0.1");
        }
    }

    // Wins the level by arrows and Enter alone, the solver's moves.
    void WinByKeys() {
        SolveResult result = LevelSolver().Solve(StateBoard(Send("state")));
        ASSERT_EQ(result.status, SolveResult::Status::Solvable);
        for (const LevelMove& move : result.solution) {
            EnterAt(move.from);
            EnterAt(move.to);
            WaitStill();
        }
        for (int i = 0; i < 100 && *Send("state").Find("state") == Json::String("Game"); ++i) {
            Send("wait 0.1");
        }
    }
};

TEST_F(Keyboard, KeyNamesAreTheBrowsersAndAnUnknownOneIsRefusedSayingWhich) {
    StartOnLevel4();
    for (const char* name : {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Enter", "Tab",
                             "Shift+Tab", "Space", "u", "7", "Shift+1", "U"}) {
        EXPECT_TRUE(IsOk(Send(std::string("key ") + name))) << name;
    }
    for (const char* line : {"key", "key Foo", "key arrowleft", "key Shift+", "key !", "key a b"}) {
        Json answer = Send(line);
        EXPECT_FALSE(IsOk(answer)) << line;
        EXPECT_NE(answer.Find("error")->AsString().find("ArrowLeft"), std::string::npos)
            << line << ": the error names the keys there are";
    }
}

TEST_F(Keyboard, TheFocusIsNoneUntilAKeyAndATapTakesItAway) {
    StartOnLevel4();
    EXPECT_EQ(Focus(), "null");
    // A player by pointer never meets it.
    Send("tap flask 0");
    Send("tap flask 3");
    WaitStill();
    EXPECT_EQ(Focus(), "null");

    // The first arrow only shows where the focus is: the first flask in reading order.
    Key("ArrowRight");
    EXPECT_EQ(Focus(), FlaskFocus(4));
    Send("tap 5 480");
    EXPECT_EQ(Focus(), "null");
    // Nor does the first Enter lift anything.
    Key("Enter");
    Json state = Send("state");
    EXPECT_EQ(state.Find("focus")->Dump(), FlaskFocus(4));
    EXPECT_TRUE(state.Find("selected")->IsNull());
}

TEST_F(Keyboard, ArrowsFollowTheReadingOrderOfTheRowsAndNumbersPickAFlask) {
    StartOnLevel4();
    Key("ArrowRight");
    ASSERT_EQ(Focus(), FlaskFocus(4));
    // Left and right go along the reading order and round again at its ends; up and down go to
    // the nearest flask of the row above or below (one that stands under the gap between two: a
    // tie goes left) and stop at the top and bottom rows. Level 4 stands in three staggered rows
    // so that no flask hides another's balls: 4 at the back, 3 2 in the middle, 1 0 in front, 4
    // and 1 in line, each middle one half a step to a side.
    struct Step {
        const char* key;
        int focus;
    };
    const Step steps[] = {
        {"ArrowRight", 3}, {"ArrowRight", 2}, {"ArrowRight", 1}, {"ArrowRight", 0},
        {"ArrowRight", 4}, {"ArrowLeft", 0},  {"ArrowLeft", 1},  {"ArrowUp", 3},
        {"ArrowUp", 4},    {"ArrowUp", 4},    {"ArrowDown", 3},  {"ArrowDown", 1},
        {"ArrowDown", 1},  {"ArrowRight", 0}, {"ArrowUp", 2},    {"1", 4},
        {"5", 0},          {"3", 2},          {"6", 2},          {"0", 2},
        {"Shift+1", 2},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(Focus(), FlaskFocus(step.focus)) << "after " << step.key;
    }
}

// A player who cannot see the ring hears where the focus went, once for each move.
TEST_F(Keyboard, WhereTheFocusMovesIsSaidOnce) {
    StartOnLevel4();
    const auto said = [this]() {
        std::vector<std::string> texts;
        const Json state = Send("state");
        for (const Json& entry : state.Find("announcements")->items()) {
            texts.push_back(entry.Find("text")->AsString());
        }
        return texts;
    };
    Key("ArrowRight");
    ASSERT_FALSE(said().empty());
    EXPECT_EQ(said().back().rfind("Flask 5: ", 0), 0u) << said().back();
    const size_t before = said().size();
    // At the top row already: the focus stays, and nothing more is said.
    Key("ArrowUp");
    EXPECT_EQ(said().size(), before);
    Key("Tab");
    const std::string button = FocusedButton();
    ASSERT_FALSE(button.empty());
    std::string label;
    const Json state = Send("state");
    for (const Json& entry : state.Find("buttons")->items()) {
        if (entry.Find("name")->AsString() == button) {
            label = entry.Find("label")->AsString();
        }
    }
    EXPECT_FALSE(label.empty());
    EXPECT_EQ(said().back(), label);
    EXPECT_EQ(said().size(), before + 1);
}

// The largest board stands in staggered rows less than half a flask apart on screen: each is a
// row of its own, and the numbers past ten are Shift and a digit.
TEST_F(Keyboard, TheLargestBoardsRowsAreReadOneByOneAndShiftReachesPastTen) {
    const int level = apptest::FirstShippedLevelWithFlasks(16);
    ASSERT_GE(level, 0);
    SavePlayer(R"({"level":)" + std::to_string(level) + "}");
    Start();
    Send("frames 3");
    const size_t count = Send("state").Find("flasks")->items().size();
    ASSERT_EQ(count, 16u);
    Key("ArrowRight");
    std::vector<int> order;
    for (size_t i = 0; i < count; ++i) {
        order.push_back(static_cast<int>(Send("state").Find("focus")->Find("flask")->AsInt()));
        Key("ArrowRight");
    }
    // Each row from the left is its numbers from the highest down, the back row first.
    std::vector<int> expected;
    for (int i = static_cast<int>(count) - 1; i >= 0; --i) {
        expected.push_back(i);
    }
    EXPECT_EQ(order, expected);
    Key("Shift+1");
    EXPECT_EQ(Focus(), FlaskFocus(5)) << "the eleventh";
    Key("Shift+6");
    EXPECT_EQ(Focus(), FlaskFocus(0)) << "the sixteenth";
    Key("Shift+7");
    EXPECT_EQ(Focus(), FlaskFocus(0)) << "no seventeenth: the focus stays";
    // Down from the top row's leftmost goes row by row to the front.
    Key("1");
    int rows = 1;
    for (std::string was = Focus(); rows < 10; ++rows) {
        Key("ArrowDown");
        if (Focus() == was) {
            break;
        }
        was = Focus();
    }
    EXPECT_GE(rows, 4) << "the largest board has at least four rows";
}

TEST_F(Keyboard, EnterAndSpaceLiftAndDropAtTheFocusedFlask) {
    StartOnLevel4();
    const Json before = *Send("state").Find("flasks");
    ASSERT_EQ(before.items().size(), 5u);
    ASSERT_TRUE(before.items()[3].items().empty()) << "flask 3 is empty on level 4";
    Key("5");  // flask 0
    Key("Enter");
    EXPECT_EQ(*Send("state").Find("selected"), Json::Int(0));
    Key("2");  // flask 3, the empty one
    Key("Space");
    WaitStill();
    Json after = Send("state");
    EXPECT_TRUE(after.Find("selected")->IsNull());
    EXPECT_EQ(after.Find("flasks")->items()[3].items().size(), 1u);
    EXPECT_EQ(after.Find("flasks")->items()[0].items().size(),
              before.items()[0].items().size() - 1);
    EXPECT_EQ(*after.Find("history"), Json::Int(2));
}

TEST_F(Keyboard, LettersPressTheHudsButtons) {
    StartOnLevel4();
    auto move = [this] {
        Send("tap flask 0");
        Send("tap flask 3");
        WaitStill();
        ASSERT_EQ(*Send("state").Find("history"), Json::Int(2));
    };
    move();
    Key("h");
    EXPECT_FALSE(Send("state").Find("hint")->IsNull()) << "h: the hint";
    Key("u");
    WaitStill();
    EXPECT_EQ(*Send("state").Find("history"), Json::Int(0)) << "u: undo";
    move();
    Key("r");
    Send("wait 0.5");
    EXPECT_EQ(*Send("state").Find("history"), Json::Int(0)) << "r: restart";
    const size_t flasks = Send("state").Find("flasks")->items().size();
    Key("f");
    Send("wait 6");
    EXPECT_EQ(Send("state").Find("flasks")->items().size(), flasks + 1) << "f: +Flask";
    Key("o");
    Json settings = Send("state");
    EXPECT_EQ(settings.Find("screens")->Dump(), R"(["Game","Settings"])") << "o: settings";
    // Under the settings the HUD's letters reach nothing, as a finger would not.
    Key("s");
    Send("wait 0.5");
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Game"));
    Key("Escape");
    Key("s");
    Send("wait 0.5");
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Shop")) << "s: shop";
}

TEST_F(Keyboard, TabGoesOnceOverEveryButtonOfARewardScreenAndRoundAndEnterLeadsOn) {
    // Level 4: its reward screen offers the bonus coins, then its way on (level 1's is free
    // play, with one button).
    StartOnLevel4();
    WinByKeys();
    ASSERT_EQ(*Send("state").Find("state"), Json::String("Next_v2"));
    // The onward button comes a moment after the offer.
    const std::string onward = "nextLevelButton";
    auto shows = [&](const Json& state) {
        const auto names = InteractableButtons(state);
        return std::find(names.begin(), names.end(), onward) != names.end();
    };
    for (int i = 0; i < 40 && !shows(Send("state")); ++i) {
        Send("wait 0.5");
    }
    Json reward = Send("state");
    ASSERT_TRUE(shows(reward)) << reward.Dump();
    const std::vector<std::string> expected = InteractableButtons(reward);
    ASSERT_GE(expected.size(), 2u);

    // The focus, playing by keys, found a button of the new screen on its own.
    ASSERT_TRUE(reward.Find("focus")->Find("button")) << reward.Find("focus")->Dump();

    // Tab visits each button once and comes round; Shift+Tab goes the same way back.
    std::vector<std::string> forward;
    for (size_t i = 0; i < expected.size(); ++i) {
        Key("Tab");
        forward.push_back(FocusedButton());
    }
    std::vector<std::string> sorted = forward;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> wanted = expected;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(sorted, wanted);
    Key("Tab");
    EXPECT_EQ(Focus(), ButtonFocus(forward.front())) << "Tab comes round to the first again";
    std::vector<std::string> backward;
    for (size_t i = 0; i < expected.size(); ++i) {
        Key("Shift+Tab");
        backward.push_back(FocusedButton());
    }
    std::vector<std::string> reversed(forward.rbegin(), forward.rend());
    EXPECT_EQ(backward, reversed);

    // Enter presses the focused button as a tap does: the onward one ends the level.
    for (size_t i = 0; i < expected.size() && Focus() != ButtonFocus(onward); ++i) {
        Key("Tab");
    }
    Key("Enter");
    for (int i = 0; i < 50 && *Send("state").Find("shownLevel") != Json::Int(5); ++i) {
        Send("wait 0.2");
    }
    Json next = Send("state");
    EXPECT_EQ(*next.Find("shownLevel"), Json::Int(5));
    // Still by keys on the next level: the focus is on its board.
    for (int i = 0; i < 50 && *Send("state").Find("state") != Json::String("Game"); ++i) {
        Send("wait 0.2");
    }
    EXPECT_EQ(Focus().rfind("{\"flask\":", 0), 0u)
        << "the new level's board has the focus: " << Focus();
}

TEST_F(Keyboard, EscapeClosesTheSettingsAndTheShopAndTheFocusFindsTheBoardAgain) {
    StartOnLevel4();
    Key("o");
    Json open = Send("state");
    ASSERT_EQ(open.Find("screens")->items().size(), 2u) << open.Find("screens")->Dump();
    // The settings' own buttons take the focus; the HUD under them is out of reach.
    ASSERT_TRUE(open.Find("focus")->Find("button"));
    for (int i = 0; i < 12; ++i) {
        Key("Tab");
        const std::string name = FocusedButton();
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, "restartButton");
        EXPECT_NE(name, "settingsButton");
    }
    Key("Escape");
    Json closed = Send("state");
    EXPECT_EQ(closed.Find("screens")->items().size(), 1u) << closed.Find("screens")->Dump();
    EXPECT_FALSE(closed.Find("focus")->IsNull());

    Key("s");
    Send("wait 0.5");
    ASSERT_EQ(*Send("state").Find("state"), Json::String("Shop"));
    Key("Escape");
    Send("wait 0.5");
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Game"));
    Key("ArrowDown");
    EXPECT_EQ(Focus().rfind("{\"flask\":", 0), 0u) << Focus();
    // With nothing left to close, back leaves the game as the window's Escape does.
    EXPECT_FALSE(host->Ending());
    Key("Escape");
    EXPECT_TRUE(host->Ending());
}

}  // namespace
