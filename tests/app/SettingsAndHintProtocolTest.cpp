// The settings, the hint and the dead-end notice, played through the line protocol as a QA
// script would.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "engine/platform/gl/PngFile.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;

// Items may be plain strings or objects. An object must carry a string "name", because the result
// of Find is used without a check.
std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& item : list.items()) {
        names.push_back(item.IsString() ? item.AsString() : item.Find("name")->AsString());
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Json Settings(bool sound, bool vibration, bool symbols, const char* speed = "normal",
              bool reduceMotion = false) {
    Json settings = Json::Object();
    settings.Set("sound", Json::Bool(sound));
    settings.Set("vibration", Json::Bool(vibration));
    settings.Set("symbols", Json::Bool(symbols));
    settings.Set("gameSpeed", Json::String(speed));
    settings.Set("reduceMotion", Json::Bool(reduceMotion));
    return settings;
}

TEST_F(Session, TheSettingsAreChangedByTheirSwitchesAndKeptApartFromTheProgress) {
    SavePlayer(R"({"level":3,"currency":{"money":40,"lastMoney":40}})");
    Start();
    Send("frames 2");
    EXPECT_EQ(*Send("state").Find("settings"), Settings(true, true, false));

    ASSERT_TRUE(IsOk(Send("press settingsButton")));
    Json open = Send("state");
    EXPECT_TRUE(Has(Names(*open.Find("screens")), "Settings"));
    EXPECT_EQ(*open.Find("state"), Json::String("Game"));
    EXPECT_EQ(*open.Find("texts")->Find("symbolsState"), Json::String("Off"));
    // The HUD is still there underneath, but out of reach.
    EXPECT_EQ(*Send("press restartButton").Find("error"),
              Json::String("button restartButton is covered by dim"));

    EXPECT_EQ(*open.Find("texts")->Find("reduceMotionState"), Json::String("Off"));
    for (const char* toggle : {"soundToggle", "vibrationToggle", "symbolsToggle",
                               "reduceMotionToggle", "speedSlowButton", "speedFastButton"}) {
        Json pressed = Send(std::string("press ") + toggle);
        ASSERT_TRUE(IsOk(pressed)) << pressed.Dump();
        EXPECT_EQ(*pressed.Find("clicked"), Json::Bool(true));
    }
    Json changed = Send("state");
    EXPECT_EQ(*changed.Find("settings"), Settings(false, false, true, "fast", true));
    EXPECT_EQ(*changed.Find("texts")->Find("soundState"), Json::String("Off"));
    EXPECT_EQ(*changed.Find("texts")->Find("reduceMotionState"), Json::String("On"));
    EXPECT_EQ(*changed.Find("texts")->Find("symbolsState"), Json::String("On"));
    ASSERT_TRUE(IsOk(Send("press settingsCloseButton")));
    EXPECT_FALSE(Has(Names(*Send("state").Find("screens")), "Settings"));
    ASSERT_TRUE(IsOk(Send("press restartButton")));
    Send("frames 3");
    ASSERT_TRUE(IsOk(Send("quit")));

    // A later run starts with them, and the saved record holds its own members only.
    session.reset();
    host.reset();
    auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
    EXPECT_EQ(
        store->Get("settings"),
        R"({"sound":false,"vibration":false,"symbols":true,"gameSpeed":"fast","reduceMotion":true})");
    std::vector<std::string> members;
    const Json record = Json::Parse(store->Get("saveKey").value_or("")).value_or(Json());
    for (const auto& [key, value] : record.members()) {
        members.push_back(key);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"level", "isFiveStars", "hideSeconds",
                                                 "lastVoteSeconds", "currency", "openSkinIds",
                                                 "selectedSkins", "giftPercents"}));
    store.reset();
    Start();
    Send("frames 2");
    EXPECT_EQ(*Send("state").Find("settings"), Settings(false, false, true, "fast", true));
}

// Colour symbols switched on by a script show on the balls in the next picture, and only on them.
TEST_F(Session, TheSymbolsSwitchPutsAShapeOnEveryBall) {
    SavePlayer(R"({"level":2})");
    Start();
    Send("frames 2");
    const std::string plain = (dir / "plain.png").string();
    const std::string marked = (dir / "marked.png").string();
    Json shot = Send("screenshot " + plain);
    if (!IsOk(shot)) {
        GTEST_SKIP() << shot.Dump();  // no EGL here to draw with
    }
    Send("press settingsButton");
    Send("press symbolsToggle");
    Send("press settingsCloseButton");
    ASSERT_TRUE(IsOk(Send("screenshot " + marked)));
    int width = 0, height = 0, width2 = 0, height2 = 0;
    std::vector<uint8_t> before, after;
    std::string error;
    ASSERT_TRUE(engine::PngFile::Read(plain, width, height, before, error)) << error;
    ASSERT_TRUE(engine::PngFile::Read(marked, width2, height2, after, error)) << error;
    ASSERT_EQ(before.size(), after.size());
    // Where the pictures differ: balls are drawn in the board's upper two thirds, the HUD below.
    int changed = 0;
    int changedInTheHud = 0;
    for (size_t i = 0; i < before.size(); i += 4) {
        int d = std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) +
                std::abs(before[i + 2] - after[i + 2]);
        if (d > 60) {
            ++changed;
            changedInTheHud += static_cast<int>(i / 4) / width > height * 5 / 6 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, width * height / 400) << "no marks drawn";
    EXPECT_EQ(changedInTheHud, 0);
}

// The hint played by a script: it names a move of a shortest solution, glows until the move is
// made, and is reported with the level and where it came from.
TEST_F(Session, AHintNamesAShortestMoveAndGoesWithTheMove) {
    SavePlayer(R"({"level":2})");
    Start();
    Send("frames 2");
    Json before = Send("state");
    EXPECT_TRUE(before.Find("hint")->IsNull());
    EXPECT_EQ(*before.Find("stuck"), Json::Bool(false));
    const std::vector<std::string> board = StateBoard(before);
    SolveResult shortest = LevelSolver().Solve(board);
    ASSERT_TRUE(shortest.optimal);

    ASSERT_TRUE(IsOk(Send("press hintButton")));
    Send("wait 0.5");
    const Json hint = *Send("state").Find("hint");
    ASSERT_TRUE(hint.IsObject()) << hint.Dump();
    EXPECT_EQ(*hint.Find("optimal"), Json::Bool(true));
    const LevelMove move{static_cast<int>(hint.Find("from")->AsInt()),
                         static_cast<int>(hint.Find("to")->AsInt())};
    ASSERT_TRUE(LevelRules::CanMove(board, move));
    std::vector<std::string> after = board;
    LevelRules::Move(after, move);
    EXPECT_EQ(LevelSolver().Solve(after).solution.size(), shortest.solution.size() - 1);

    Send("tap flask " + std::to_string(move.from));
    EXPECT_TRUE(Send("state").Find("hint")->IsObject()) << "the target glows on for the drop";
    Send("tap flask " + std::to_string(move.to));
    Send("wait 0.7");
    Json moved = Send("state");
    EXPECT_TRUE(moved.Find("hint")->IsNull());
    EXPECT_EQ(StateBoard(moved), after);

    host->Shutdown();
    std::vector<std::string> hints;
    for (const std::string& line : apptest::ReadLines(dir / "analytics.jsonl")) {
        if (line.find("\"event\":\"hint\"") != std::string::npos) {
            hints.push_back(line.substr(0, line.find(",\"time\"")));
        }
    }
    EXPECT_EQ(
        hints,
        (std::vector<std::string>{R"({"event":"hint","params":{"level":3,"source":"free"})"}));
}

// A script that plays into a dead end is told so in the state, and the notice's ways on are
// buttons it can press.
TEST_F(Session, ADeadEndIsReportedAndAnUndoLeavesIt) {
    // The first shipped level past the tutorial with a dead end a few moves from its start.
    const int level = apptest::FirstShippedLevelWithADeadEnd(2);
    ASSERT_GE(level, 0);
    SavePlayer("{\"level\":" + std::to_string(level) + "}");
    Start();
    Send("frames 2");
    // Flask order is the catalogue's; the colours may be shuffled, so the way is found afresh.
    const std::vector<LevelMove> path = WayIntoADeadEnd(StateBoard(Send("state")), 4);
    ASSERT_FALSE(path.empty());
    for (LevelMove move : path) {
        Send("tap flask " + std::to_string(move.from));
        Send("tap flask " + std::to_string(move.to));
        Send("wait 0.7");
    }
    Json stuck = Send("state");
    EXPECT_EQ(*stuck.Find("stuck"), Json::Bool(true));
    EXPECT_EQ(*stuck.Find("texts")->Find("deadEndTitle"), Json::String("No way out from here"));
    for (const char* way : {"deadEndUndoButton", "deadEndRestartButton", "deadEndFlaskButton"}) {
        bool listed = false;
        for (const Json& button : stuck.Find("buttons")->items()) {
            listed = listed || (*button.Find("name") == Json::String(way) &&
                                *button.Find("interactable") == Json::Bool(true));
        }
        EXPECT_TRUE(listed) << way;
    }
    ASSERT_TRUE(IsOk(Send("press deadEndUndoButton")));
    Send("wait 1");
    Json undone = Send("state");
    EXPECT_EQ(*undone.Find("stuck"), Json::Bool(false));
    EXPECT_EQ(undone.Find("texts")->Find("deadEndTitle"), nullptr);

    host->Shutdown();
    const std::string reported =
        R"({"event":"stuck","params":{"level":)" + std::to_string(level + 1) + "}";
    int stuckEvents = 0;
    for (const std::string& line : apptest::ReadLines(dir / "analytics.jsonl")) {
        stuckEvents += line.rfind(reported, 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(stuckEvents, 1);
}

}  // namespace
