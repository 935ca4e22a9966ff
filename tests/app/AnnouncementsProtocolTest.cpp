// What a screen reader is told, read from the protocol's `state` as a script would: the board as a
// level starts, each lift, drop, put-back and refusal, completed flasks, the win, the reward
// screen, the hint and the dead-end notice, in the words and flask numbers a player uses.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "engine/core/World.hpp"
#include "game/configs/VisualsConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;

// The names of the base ball skin's colours, which a new player's board is painted with.
std::vector<std::string> BaseColourNames() {
    engine::World scratch;
    std::string error;
    auto assets = GameAssets::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
    EXPECT_TRUE(assets) << error;
    return assets ? assets->baseSkins().at(static_cast<size_t>(VisualType::Ball))->colorNames
                  : std::vector<std::string>{};
}

class Announcements : public Session {
protected:
    // The texts told since the last call, checking that their numbers run on without a gap.
    std::vector<std::string> Told() {
        std::vector<std::string> texts;
        const Json state = Send("state");
        for (const Json& entry : state.Find("announcements")->items()) {
            const auto number = static_cast<uint64_t>(entry.Find("number")->AsInt());
            if (number <= seen_) {
                continue;
            }
            EXPECT_EQ(number, seen_ + 1) << "an announcement was skipped";
            seen_ = number;
            texts.push_back(entry.Find("text")->AsString());
        }
        return texts;
    }

private:
    uint64_t seen_ = 0;
};

bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& told : texts) {
        if (told == text) {
            return true;
        }
    }
    return false;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) {
        all += "\n  " + text;
    }
    return all;
}

TEST_F(Announcements, LevelOneIsToldFromItsBoardToItsRewardScreen) {
    const std::vector<std::string> names = BaseColourNames();
    ASSERT_FALSE(names.empty());
    Start();
    Send("frames 3");
    const Json start = Send("state");
    // The board, flask by flask from 1, each flask's balls top first.
    std::string board = "Level 1, " + std::to_string(start.Find("flasks")->items().size()) +
                        " flasks, each told top ball first.";
    int flask = 0;
    for (const Json& balls : start.Find("flasks")->items()) {
        std::string told;
        for (auto ball = balls.items().rbegin(); ball != balls.items().rend(); ++ball) {
            told += (told.empty() ? "" : ", ") + names.at(static_cast<size_t>(ball->AsInt()));
        }
        board += " Flask " + std::to_string(++flask) + ": " + (told.empty() ? "empty" : told) + ".";
    }
    std::vector<std::string> told = Told();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), board);

    // Level 1: flask 0 is full with one colour under another on top, and every flask's top ball
    // is that colour: a lift, a put-back, a refused drop (onto the full flask), a drop.
    const Json flasks = *start.Find("flasks");
    ASSERT_EQ(flasks.items().size(), 3u);
    ASSERT_EQ(flasks.items()[0].items().size(), 4u);
    const std::string top = names.at(static_cast<size_t>(flasks.items()[2].items().back().AsInt()));
    struct Step {
        int flask;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps{
        {2, {"Lifted " + top + " from flask 3."}},
        {2, {"Put " + top + " back in flask 3."}},
        {2, {"Lifted " + top + " from flask 3."}},
        {0, {"Flask 1 cannot take " + top + ".", "Lifted " + top + " from flask 1."}},
        {1, {"Moved " + top + " from flask 1 to flask 2."}},
    };
    for (const Step& step : steps) {
        Send("tap flask " + std::to_string(step.flask));
        Send("wait 0.8");
        std::vector<std::string> moved;
        for (const std::string& text : Told()) {
            if (text.rfind("Tap", 0) != 0 && text.rfind("Now tap", 0) != 0) {  // the tutorial's
                moved.push_back(text);
            }
        }
        EXPECT_EQ(moved, step.expected) << "after tapping flask " << step.flask;
    }

    // The rest of the level: its completed flasks, the win, and the reward screen once settled.
    std::vector<std::string> rest;
    const Json now = Send("state");
    const std::vector<std::string> boardNow = StateBoard(now);
    for (LevelMove move : LevelSolver().Solve(boardNow).solution) {
        Send("tap flask " + std::to_string(move.from));
        Send("tap flask " + std::to_string(move.to));
        Send("wait 0.8");
    }
    Send("wait 6");
    ASSERT_EQ(*Send("state").Find("state"), Json::String("Next_v2"));
    for (const std::string& text : Told()) {
        rest.push_back(text);
    }
    EXPECT_TRUE(Contains(rest, "Level 1 is won!")) << Joined(rest);
    int complete = 0;
    for (const std::string& text : rest) {
        complete += text.rfind("Flask ", 0) == 0 && text.find(" is complete: ") != std::string::npos
                        ? 1
                        : 0;
    }
    EXPECT_GE(complete, 1) << Joined(rest);
    const std::string& reward = rest.back();
    EXPECT_NE(reward.find(" coins."), std::string::npos) << reward;
    EXPECT_NE(reward.find("Buttons: "), std::string::npos) << reward;
    // Told once, though the screen stays.
    Send("wait 2");
    EXPECT_TRUE(Told().empty());
}

TEST_F(Announcements, TheHintABonusFlaskAndTheDeadEndNoticeAreTold) {
    SavePlayer(R"({"level":2})");
    Start();
    Send("frames 2");
    Told();
    ASSERT_TRUE(IsOk(Send("press hintButton")));
    Send("wait 0.5");
    const Json hint = *Send("state").Find("hint");
    ASSERT_TRUE(hint.IsObject()) << hint.Dump();
    EXPECT_TRUE(Contains(Told(), "Hint: move from flask " +
                                     std::to_string(hint.Find("from")->AsInt() + 1) + " to flask " +
                                     std::to_string(hint.Find("to")->AsInt() + 1) + "."));

    // A bonus flask, after its video: the new one, last on the board.
    const size_t flasks = Send("state").Find("flasks")->items().size();
    ASSERT_TRUE(IsOk(Send("press bonusFlaskButton")));
    Send("wait 7");
    ASSERT_EQ(Send("state").Find("flasks")->items().size(), flasks + 1);
    EXPECT_TRUE(Contains(Told(), "Flask " + std::to_string(flasks + 1) + " added, empty."));

    session.reset();
    host.reset();
    const int level = apptest::FirstShippedLevelWithADeadEnd(2);
    ASSERT_GE(level, 0);
    SavePlayer("{\"level\":" + std::to_string(level) + "}");
    Start();
    Send("frames 2");
    const std::vector<LevelMove> path = WayIntoADeadEnd(StateBoard(Send("state")), 4);
    ASSERT_FALSE(path.empty());
    for (LevelMove move : path) {
        Send("tap flask " + std::to_string(move.from));
        Send("tap flask " + std::to_string(move.to));
        Send("wait 0.7");
    }
    ASSERT_EQ(*Send("state").Find("stuck"), Json::Bool(true));
    std::vector<std::string> told;
    const Json stuck = Send("state");
    for (const Json& entry : stuck.Find("announcements")->items()) {
        told.push_back(entry.Find("text")->AsString());
    }
    EXPECT_TRUE(
        Contains(told, "No way out from here. Undo a move, restart the level or add a flask."))
        << Joined(told);
}

// A reader says a button by its label: every button of the HUD, the settings, the shop and the
// video has one, also those that show an icon alone or a bare number.
TEST_F(Announcements, EveryButtonShownHasALabel) {
    SavePlayer(R"({"level":3,"currency":{"money":500,"lastMoney":500}})");
    Start();
    Send("frames 2");
    struct Step {
        const char* command;
        const char* shows;  // a button that must be shown after it
    };
    const Step steps[] = {
        {"wait 0.5", "settingsButton"},
        {"press settingsButton", "soundToggle"},
        {"press settingsCloseButton", "shopButton"},
        {"press shopButton", "backToGameButton"},
        {"press backToGameButton", "bonusFlaskButton"},
        {"press bonusFlaskButton", "videoCloseButton"},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(IsOk(Send(step.command))) << step.command;
        Send("wait 1");
        const Json state = Send("state");
        bool shown = false;
        for (const Json& button : state.Find("buttons")->items()) {
            const std::string name = button.Find("name")->AsString();
            shown = shown || name == step.shows;
            EXPECT_NE(button.Find("label")->AsString(), "") << name << " after " << step.command;
        }
        EXPECT_TRUE(shown) << step.shows << " after " << step.command;
    }
}

}  // namespace
