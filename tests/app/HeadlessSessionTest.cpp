#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/HeadlessSession.hpp"
#include "app/automation/StateReport.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "framework/UIManager.hpp"
#include "game/GameExtensions.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/ui/ShopCardHolder.hpp"
#include "game/ui/ShopUIScreen.hpp"
#include "sdk/ads/RewardedVideo.hpp"
#include "sdk/analytics/Analytics.hpp"
#include "sdk/haptics/HapticFeedback.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::ParseLine;
using apptest::ReadLines;
using apptest::Session;
using engine::Json;
namespace fs = std::filesystem;

TEST_F(Session, ShutdownReleasesEverySdkStandInTheRunInstalled) {
    Start();
    // Only the addresses are kept, so nothing is read through them after Shutdown. A different
    // address from Instance then shows that the run's own object is no longer the installed one.
    const void* ads = &sdk::RewardedVideo::Instance();
    const void* analytics = &sdk::Analytics::Instance();
    const void* haptics = &sdk::HapticFeedback::Instance();
    host->Shutdown();
    EXPECT_NE(&sdk::RewardedVideo::Instance(), ads);
    EXPECT_NE(&sdk::Analytics::Instance(), analytics);
    EXPECT_NE(&sdk::HapticFeedback::Instance(), haptics);
}

TEST_F(Session, BadCommandsAnswerOneErrorEachAndTheRunGoesOn) {
    Start();
    // A first frame puts the board up, so that tap flask 99 and its like are refused for their
    // arguments and not because there are no flasks yet.
    ASSERT_TRUE(IsOk(Send("frames 1")));
    using namespace std::string_literals;
    // The s suffix makes strings that keep an embedded zero byte, where a plain literal would end
    // at it. The digit after such a byte is added separately, since \0 followed by 5 in one
    // literal would be read as the single octal escape \05.
    for (const std::string& line :
         {"bogus"s, "frames -1"s, "frames 1.5"s, "frames x"s, "wait abc"s, "clock nan"s,
          "state now"s, "tap"s, "tap 10"s, "tap 10 y"s, "tap flask"s, "tap flask x"s,
          "tap flask 1.5"s, "tap flask -1"s, "tap flask 99"s, "press"s, "press a b"s, "ads"s,
          "ads fill"s, "ads fill maybe"s, "ads reward yes"s, "ads length 0"s, "ads length -3"s,
          "ads length 99999"s, "ads colour on"s, "draw"s, "draw -1"s, "draw 1.5"s, "draw x"s,
          "draw 1 2"s,
          // Numbers as a person types them: no hexadecimal, no sign, no bytes around them.
          "frames 0x10"s, "wait +1"s, "frames \0"s + "5", "clock 5\0"s + "7", "tap 1e999 2"s,
          "clock inf"s, "frames 1 "s + "\x01",
          // Bytes that are not UTF-8 are named back in the error, which must stay JSON.
          "\xff"s, "\x80 \xfe"s, "press \xc3("s, "tap flask \xff"s}) {
        Json answer = Send(line);
        EXPECT_FALSE(IsOk(answer)) << line;
        const Json* error = answer.Find("error");
        ASSERT_NE(error, nullptr) << line;
        EXPECT_FALSE(error->AsString().empty()) << line;
    }
    EXPECT_TRUE(IsOk(Send("frames 2")));
    Json state = Send("state");
    EXPECT_TRUE(IsOk(state));
    // A lift counts as one step in history, so zero shows that none of the refused taps lifted a
    // ball.
    EXPECT_EQ(*state.Find("history"), Json::Int(0));
}

// Drawn frames are frames of the game too; a board that stands still is drawn once and then
// kept, one that moves is drawn every frame.
TEST_F(Session, DrawRunsFramesThroughTheRendererAndDrawsAStillBoardOnce) {
    Start();
    Json first = Send("draw 2");
    if (!IsOk(first)) {
        GTEST_SKIP() << first.Find("error")->AsString();
    }
    EXPECT_EQ(*first.Find("frames"), Json::Int(2));
    EXPECT_GT(first.Find("drawCalls")->AsInt(), 0);
    EXPECT_LT(first.Find("drawCalls")->AsInt(), 30);
    ASSERT_TRUE(IsOk(Send("wait 2")));
    // Still: drawn into the kept layer at most once, and then nothing is drawn at all.
    Json still = Send("draw 5");
    ASSERT_TRUE(IsOk(still));
    EXPECT_EQ(*still.Find("frames"), Json::Int(5));
    EXPECT_LE(still.Find("worldRedrawn")->AsInt(), 1);
    EXPECT_EQ(*still.Find("drawCalls"), Json::Int(0));

    ASSERT_TRUE(IsOk(Send("tap flask 0")));
    Json moving = Send("draw 10");
    ASSERT_TRUE(IsOk(moving));
    EXPECT_GE(moving.Find("worldRedrawn")->AsInt(), 5);
    Json state = Send("state");
    EXPECT_EQ(*state.Find("selected"), Json::Int(0));
    EXPECT_EQ(*state.Find("busy"), Json::Bool(false));
    EXPECT_EQ(*Send("draw 0").Find("frames"), Json::Int(0));
}

TEST_F(Session, AScriptRunsToQuitWithOneAnswerALine) {
    Start();
    // Six lines give three answers: the blank line and the comment give none, the carriage return
    // after state is dropped, and quit ends the run. The last line is therefore never run, which
    // the frame count of 3 confirms.
    std::istringstream script("frames 3\n\n# a comment\nstate\r\nquit\nframes 1\n");
    EXPECT_EQ(session->Run(script), 0);
    std::vector<std::string> lines;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 3u) << out.str();
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsOk(ParseLine(line))) << line;
    }
    EXPECT_EQ(*ParseLine(lines[1]).Find("state"), Json::String("Game"));
    EXPECT_EQ(host->world().time().frameCount, 3u);
}

TEST_F(Session, NothingRunsBeforeTheFirstCommandAndStateSaysSo) {
    Start();
    EXPECT_EQ(host->world().time().frameCount, 0u);
    Json before = Send("state");
    EXPECT_TRUE(IsOk(before));
    EXPECT_TRUE(before.Find("state")->IsNull());
    EXPECT_TRUE(before.Find("selected")->IsNull());
    EXPECT_EQ(before.Find("flasks")->size(), 0u);
    // The state command must not run a frame itself, or looking at the game would change it.
    EXPECT_EQ(host->world().time().frameCount, 0u);

    Send("frames 1");
    Json after = Send("state");
    EXPECT_EQ(*after.Find("state"), Json::String("Game"));
    // The level index counts from zero and the number shown to the player from one, so index 0
    // appears as Level 1.
    EXPECT_EQ(*after.Find("level"), Json::Int(0));
    EXPECT_EQ(*after.Find("shownLevel"), Json::Int(1));
    const Json& flasks = *after.Find("flasks");
    ASSERT_GT(flasks.size(), 0u);
    // There is one finished entry for each flask, so the two lists can be read side by side.
    EXPECT_EQ(after.Find("finished")->size(), flasks.size());
    EXPECT_EQ(*after.Find("busy"), Json::Bool(false));
    EXPECT_EQ(*after.Find("texts")->Find("levelText"), Json::String("Level 1"));
}

TEST_F(Session, TheWallClockMovesOnlyWithFramesAndClock) {
    Start();
    engine::UtcTime start = host->world().clock().UtcNow();
    auto real = std::chrono::system_clock::now();
    // The game's clock starts from the real time; a minute of slack covers a slow start.
    EXPECT_LT(std::chrono::abs(real - start), std::chrono::seconds(60));
    EXPECT_TRUE(IsOk(Send("clock 3600")));
    // An exact comparison works here because real time that passes between the commands does not
    // reach the game's clock.
    EXPECT_EQ(host->world().clock().UtcNow() - start, std::chrono::hours(1));
    EXPECT_TRUE(IsOk(Send("wait 2")));
    auto moved = host->world().clock().UtcNow() - start - std::chrono::hours(1);
    // The hour is taken off first, which leaves the two seconds of the wait. They are added up
    // from frames, so the sum may be off by a little.
    EXPECT_NEAR(std::chrono::duration<double>(moved).count(), 2.0, 0.02);
}

// A century at a time, the wall clock reaches its last moment and then refuses to go further;
// nothing reads a wrapped year or a negative play time.
TEST_F(Session, TheWallClockStopsAtItsLastMomentAndSaysSo) {
    Start();
    const engine::UtcTime start = host->world().clock().UtcNow();
    int refused = 0;
    for (int i = 0; i < 3000 && refused < 3; ++i) {
        Json answer = Send("clock 3153600000");
        if (!IsOk(answer)) {
            ++refused;
            EXPECT_NE(answer.Find("error")->AsString().find("within the years 1 to 9999"),
                      std::string::npos)
                << answer.Dump();
        }
    }
    EXPECT_EQ(refused, 3);
    EXPECT_LE(host->world().clock().UtcNow(), engine::Clock::kLatest);
    EXPECT_GT(host->world().clock().UtcNow(), engine::MakeUtc(9900, 1, 1));
    EXPECT_TRUE(IsOk(Send("wait 10")));
    EXPECT_EQ(GameExtensions::GetPlayTime(start), INT_MAX);
    EXPECT_EQ(GameExtensions::GetPlayTime(engine::Clock::kLatest), 0);
    EXPECT_TRUE(IsOk(Send("clock -3153600000")));
    for (const std::string& line : ReadLines(dir / "analytics.jsonl")) {
        const std::string time = ParseLine(line).Find("time")->AsString();
        EXPECT_TRUE(time.size() == 24 && time[4] == '-' && time.substr(0, 4) <= "9999") << time;
    }
}

// Numbers no screen holds and lines no command needs are refused, and the answer stays short
// however long the input.
TEST_F(Session, HugeCoordinatesAndLongLinesAreRefusedWithShortAnswers) {
    Start();
    ASSERT_TRUE(IsOk(Send("frames 1")));
    for (const char* line : {"tap 1e19 5", "tap 5 -1e19", "tap 100001 0", "tap 3e38 3e38",
                             "swipe 0 0 1e19 0", "swipe -1e19 0 0 0", "swipe 0 0 0 -100000.5"}) {
        Json answer = Send(line);
        EXPECT_FALSE(IsOk(answer)) << line;
        EXPECT_NE(answer.Find("error")->AsString().find("from -100000 to 100000"),
                  std::string::npos)
            << line;
    }
    EXPECT_TRUE(IsOk(Send("tap 100000 -100000")));
    EXPECT_TRUE(IsOk(Send("swipe 0 0 -100000 100000")));

    const std::string word(5 << 20, 'w');
    for (const std::string& line : {word, "tap flask " + word, "tap 1 " + word}) {
        const size_t before = out.str().size();
        Json answer = Send(line);
        EXPECT_FALSE(IsOk(answer));
        EXPECT_LT(out.str().size() - before, 300u);
        EXPECT_NE(answer.Find("error")->AsString().find(
                      std::to_string(line.size()) + " bytes, more than the 4096 a command may be"),
                  std::string::npos)
            << answer.Dump().substr(0, 300);
    }
    const std::string word2(HeadlessSession::kMaxLineBytes - 8, 'w');
    Json unknown = Send(word2);
    EXPECT_FALSE(IsOk(unknown));
    EXPECT_LT(unknown.Dump().size(), 300u);

    // Read from a stream, a long line is skipped to its end and the next line runs.
    std::istringstream script(word + "\nstate\n" + std::string(10 << 20, ' ') + "\nquit\n");
    const size_t before = out.str().size();
    session->Run(script);
    std::istringstream answers(out.str().substr(before));
    std::vector<bool> ok;
    for (std::string line; std::getline(answers, line);) {
        EXPECT_LT(line.size(), 100000u);
        ok.push_back(IsOk(ParseLine(line)));
    }
    EXPECT_EQ(ok, (std::vector<bool>{false, true, false, true}));
}

TEST_F(Session, TapFlaskLiftsThatFlasksTopBall) {
    Start();
    EXPECT_NE(Send("tap flask 0").Find("error"), nullptr);  // no board before the first frame
    Send("frames 1");
    Json tapped = Send("tap flask 1");
    ASSERT_TRUE(IsOk(tapped));
    EXPECT_TRUE(tapped.Find("x")->IsNumber());
    Json state = Send("state");
    EXPECT_EQ(*state.Find("selected"), Json::Int(1));
    // The lift alone is already a step in history, before the ball has gone to any other flask.
    EXPECT_EQ(*state.Find("history"), Json::Int(1));
}

TEST_F(Session, StateIsBusyWhileAMovePlaysAndATapMeanwhileStillCounts) {
    Start();
    Send("frames 1");
    Send("tap flask 1");
    EXPECT_EQ(*Send("state").Find("busy"), Json::Bool(true)) << "the lift is still rising";
    // Not ignored as during an undo or the win: it waits for the lift and then puts it back.
    Send("tap flask 1");
    Send("wait 1");
    Json still = Send("state");
    EXPECT_EQ(*still.Find("busy"), Json::Bool(false));
    EXPECT_TRUE(still.Find("selected")->IsNull());
    // Putting the ball back takes its lift out of history again, so two taps on one flask end at 0
    // and not at 2.
    EXPECT_EQ(*still.Find("history"), Json::Int(0));
}

// From the third level on the HUD shows its buttons.
class SessionWithButtons : public Session {
protected:
    void SetUp() override {
        // The record is saved before Start so that the run begins from it. Its level counts from
        // zero: 2 is the level shown as 3.
        SavePlayer(R"({"level":2,"currency":{"money":1250,"lastMoney":1250}})");
        Start();
        Send("frames 1");
    }
};

TEST_F(SessionWithButtons, StateListsTheVisibleButtonsAndTexts) {
    Json state = Send("state");
    EXPECT_EQ(*state.Find("shownLevel"), Json::Int(3));
    EXPECT_EQ(*state.Find("money"), Json::Int(1250));
    std::vector<std::string> names;
    for (const Json& button : state.Find("buttons")->items()) {
        names.push_back(button.Find("name")->AsString());
        EXPECT_TRUE(button.Find("interactable")->IsBool());
    }
    for (const char* expected : {"restartButton", "undoButton", "bonusFlaskButton", "shopButton"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
    EXPECT_EQ(*state.Find("texts")->Find("moneyText"), Json::String("1,250"));
    EXPECT_EQ(*state.Find("texts")->Find("levelText"), Json::String("Level 3"));
}

// What the player earned since the level began is kept by a clean exit: a skin bought in the
// shop and then the window closed is still owned, and paid for, at the next start.
TEST_F(SessionWithButtons, AQuitKeepsWhatWasBoughtSinceTheLevelBegan) {
    ASSERT_TRUE(IsOk(Send("press shopButton")));
    Send("wait 1");
    // The candy card is two to the right of the bonus card, off screen: swiped in as a finger
    // would, first.
    for (int card = 0; card < 2; ++card) {
        ASSERT_TRUE(IsOk(Send("swipe 800 1400 300 1400")));
        Send("wait 1");
    }
    Json bought = Send("press buy:candy");
    ASSERT_TRUE(IsOk(bought)) << bought.Dump();
    ASSERT_EQ(*bought.Find("clicked"), Json::Bool(true));
    const Json money = *Send("state").Find("money");
    ASSERT_LT(money.AsInt(), 1250);
    ASSERT_TRUE(IsOk(Send("quit")));
    session.reset();
    host->Shutdown();
    host.reset();

    auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
    ASSERT_TRUE(store);
    Json record = ParseLine(store->Get("saveKey").value_or(""));
    EXPECT_EQ(*record.Find("currency")->Find("money"), money);
    const auto& owned = record.Find("openSkinIds")->items();
    EXPECT_NE(std::find(owned.begin(), owned.end(), Json::String("candy")), owned.end());
}

TEST_F(SessionWithButtons, PressClicksAVisibleButtonAndRefusesAMissingOne) {
    Json missing = Send("press noSuchButton");
    EXPECT_FALSE(IsOk(missing));
    // The error repeats the name as it was given, so a script's author can see which press failed.
    EXPECT_EQ(*missing.Find("error"), Json::String("button noSuchButton is not visible"));

    Json pressed = Send("press shopButton");
    ASSERT_TRUE(IsOk(pressed)) << pressed.Dump();
    EXPECT_EQ(*pressed.Find("clicked"), Json::Bool(true));
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Shop"));

    // The HUD is gone with its state; its buttons cannot be pressed from the shop.
    EXPECT_EQ(*Send("press restartButton").Find("error"),
              Json::String("button restartButton is not visible"));
}

// A button the state lists may still be out of a finger's reach: a card's button beyond the
// edge of the screen is refused, naming where it is, until the strip is swiped to bring it in.
TEST_F(SessionWithButtons, PressRefusesAButtonOffScreenUntilItIsSwipedIn) {
    ASSERT_TRUE(IsOk(Send("press shopButton")));
    Send("wait 1");
    Json far = Send("press buy:candy");
    ASSERT_FALSE(IsOk(far)) << far.Dump();
    EXPECT_EQ(
        *far.Find("error"),
        Json::String("button buy:candy is off screen: its centre is at 1260, 1600 on a 1080 x 1920 "
                     "screen"));
    EXPECT_EQ(*Send("state").Find("money"), Json::Int(1250)) << "nothing was bought";

    ASSERT_TRUE(IsOk(Send("swipe 800 1400 300 1400")));
    Send("wait 1");
    far = Send("press buy:candy");
    ASSERT_TRUE(IsOk(far)) << far.Dump();
    EXPECT_LE(far.Find("x")->AsDouble(), 1080.0);
    EXPECT_LT(Send("state").Find("money")->AsInt(), 1250);
}

TEST_F(SessionWithButtons, TapOnAButtonGoesToTheUIAndNotTheBoard) {
    engine::Button* shop = engine::UIEventSystem::FindVisibleButton("shopButton");
    ASSERT_NE(shop, nullptr);
    // The position comes from the UI itself, so the test holds wherever the layout puts the
    // button. The dereference relies on the button just found having a place on the screen.
    glm::vec2 centre = *engine::UIEventSystem::ScreenCentre(shop);
    Json tapped = Send("tap " + std::to_string(centre.x) + " " + std::to_string(centre.y));
    // The ui field tells that the interface took the tap; the change to the shop below shows that
    // it also counted as a click.
    EXPECT_EQ(*tapped.Find("ui"), Json::Bool(true));
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Shop"));
}

// One row of the rewarded video test: the ad commands to send, whether a video should then play,
// and the ad events expected, in order.
struct FillCase {
    const char* name;
    std::vector<std::string> first;  // commands before the game starts
    bool playing;
    std::vector<std::string> adEvents;
};

// Adds a FillCase to the Session fixture; googletest builds a new fixture for each row, so no ad
// setting carries over from one to the next.
class RewardedRequest : public Session, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RewardedRequest, FollowsTheAdSettingsGivenBeforeTheFirstFrame) {
    SavePlayer(R"({"level":2})");
    Start();
    for (const std::string& line : GetParam().first) {
        ASSERT_TRUE(IsOk(Send(line))) << line;
    }
    // These are the first frames of the run, so the ad settings sent above are in force from the
    // very start.
    Send("wait 3");
    ASSERT_TRUE(IsOk(Send("press bonusFlaskButton")));
    Json video = *Send("state").Find("video");
    EXPECT_EQ(*video.Find("playing"), Json::Bool(GetParam().playing));
    if (GetParam().playing) {
        // Only the row that sets a length of 7 seconds plays a video. It has barely begun, so
        // nearly all of it remains, with 0.05 seconds of slack.
        EXPECT_NEAR(video.Find("secondsRemaining")->AsDouble(), 7.0, 0.05);
    }
    // Ad events are only reported; the clean exit writes them.
    host->Shutdown();
    EXPECT_EQ(AdEvents(), GetParam().adEvents);
}

// The last argument turns each row's name into part of its test name. A new row therefore needs a
// name that no other has, made of letters and digits, or googletest refuses it.
INSTANTIATE_TEST_SUITE_P(
    Fill, RewardedRequest,
    ::testing::Values(FillCase{"withFill",
                               {"ads length 7"},
                               true,
                               {"video_ads_available:success", "video_ads_started:start"}},
                      FillCase{"noFillFromTheStart",
                               {"ads fill off"},
                               false,
                               {"video_ads_available:not_available"}}),
    [](const ::testing::TestParamInfo<FillCase>& c) { return std::string(c.param.name); });

TEST_F(Session, EveryCommandIsInTheHelpAndTheReadme) {
    Start();
    std::ifstream file(std::string(FLASKSORT_SOURCE_DIR) + "/README.md");
    std::stringstream readme;
    readme << file.rdbuf();
    ASSERT_FALSE(readme.str().empty());
    const std::string usage = kUsage;
    // The list comes from the session itself, so a newly added command fails here until both texts
    // name it. In the help a blank or a line end must follow the name, so a longer word that
    // merely starts with it does not count.
    for (const std::string& command : session->Commands()) {
        // A word of the help's protocol lines, and the first word of a row of the README's table.
        EXPECT_TRUE(usage.find("  " + command + " ") != std::string::npos ||
                    usage.find("| " + command + " ") != std::string::npos ||
                    usage.find("| " + command + "\n") != std::string::npos)
            << command << " is missing from --help";
        // Nothing is asked of the character after the name, so a row that begins with tap flask is
        // enough for tap.
        EXPECT_NE(readme.str().find("\n| `" + command), std::string::npos)
            << command << " is missing from the README's protocol table";
    }
}

TEST(Binary, AnswersEveryLineWithJsonWhateverBytesComeIn) {
    engine::World world;
    fs::path dir =
        fs::temp_directory_path() / ("flasksort-binary-bytes-" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left behind by an earlier run is cleared before
    // use.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the binary starts.
    std::ofstream(dir / "script.txt", std::ios::binary) << "\xff\nstate\n\x80 \xfe\xc3\nquit\n";
    // FLASKSORT_BINARY is a string literal and joins the text around it at compile time. The
    // single quotes keep a path with blanks in one piece for the shell.
    std::string command = "'" FLASKSORT_BINARY "' --headless --data-dir '" + dir.string() +
                          "' --script '" + (dir / "script.txt").string() + "' > '" +
                          (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // Refused lines are answered but do not change the exit status of the run.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> lines = ReadLines(dir / "out.txt");
    ASSERT_EQ(lines.size(), 4u);
    std::vector<bool> ok;
    for (const std::string& line : lines) {
        ok.push_back(IsOk(ParseLine(line)));
    }
    // Answers come in the order of the lines: the first and third are stray bytes and are refused,
    // while state and quit succeed.
    EXPECT_EQ(ok, (std::vector<bool>{false, true, false, true}));
    fs::remove_all(dir);
}

TEST(Binary, PlaysAScriptFromStandardInputAndExitsCleanly) {
    engine::World world;
    fs::path dir = fs::temp_directory_path() / ("flasksort-binary-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The doubled backslashes leave \n for printf to turn into line ends. A pipeline's status is
    // that of its last command, so the checks below see the game's exit and not printf's.
    std::string command = "printf 'frames 3\\nstate\\nquit\\n' | '" FLASKSORT_BINARY
                          "' --headless --data-dir '" +
                          dir.string() + "' --script - > '" + (dir / "out.txt").string() +
                          "' 2> '" + (dir / "err.txt").string() + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> lines = ReadLines(dir / "out.txt");
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsOk(ParseLine(line))) << line;
    }
    EXPECT_EQ(*ParseLine(lines[1]).Find("state"), Json::String("Game"));
    // The start of the level was reported and reached the data folder.
    EXPECT_NE(ReadLines(dir / "analytics.jsonl").size(), 0u);
    fs::remove_all(dir);
}

}  // namespace

// The first level, from a new data folder to the win, by `tap flask N` alone.
TEST_F(Session, TheFirstLevelIsWonByTapFlaskAlone) {
    Start();
    Send("frames 1");
    Json state = Send("state");
    // The first level hides the HUD's buttons but for the settings gear.
    const Json& buttons = *state.Find("buttons");
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(*buttons.items()[0].Find("name"), Json::String("settingsButton"));
    EXPECT_EQ(*state.Find("texts")->Find("hint0"),
              Json::String("Tap a flask to lift its top ball"));
    std::vector<std::string> lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_FALSE(lines.empty());
    Json start = ParseLine(lines.front());
    EXPECT_EQ(*start.Find("event"), Json::String("level_start"));
    EXPECT_EQ(*start.Find("params")->Find("level"), Json::Int(1));

    // Play the solver's shortest solution of the board as the state reports it.
    SolveResult solution = LevelSolver().Solve(StateBoard(state));
    ASSERT_EQ(solution.status, SolveResult::Status::Solvable);
    bool firstTap = true;
    for (const LevelMove& move : solution.solution) {
        ASSERT_TRUE(IsOk(Send("tap flask " + std::to_string(move.from))));
        if (firstTap) {
            Json hinted = Send("state");
            EXPECT_EQ(hinted.Find("texts")->Find("hint0"), nullptr);
            EXPECT_NE(hinted.Find("texts")->Find("hint1"), nullptr);
            firstTap = false;
        }
        ASSERT_TRUE(IsOk(Send("tap flask " + std::to_string(move.to))));
        Send("wait 0.5");
    }
    // Every flask is sorted: the win begins within its completion delay and a few frames, and
    // the reward state follows two seconds later.
    Send("wait 0.5");
    Json won = Send("state");
    EXPECT_EQ(*won.Find("busy"), Json::Bool(true));
    EXPECT_EQ(*won.Find("state"), Json::String("Game"));
    Send("wait 2");
    EXPECT_EQ(*Send("state").Find("state"), Json::String("Next_v2"));
}

TEST_F(SessionWithButtons, SwipeMovesTheShopStripByOneCardPastTheThreshold) {
    ASSERT_TRUE(IsOk(Send("press shopButton")));
    ASSERT_EQ(*Send("state").Find("state"), Json::String("Shop"));
    auto* shop = Zolvan::UIManager::GetUIScreen<ShopUIScreen>();
    ASSERT_NE(shop, nullptr);
    ShopCardHolder* strip = shop->CardHolder(VisualType::Ball);
    EXPECT_EQ(strip->Index(), 0);
    ASSERT_TRUE(IsOk(Send("swipe 700 1000 560 1000")));  // 140 px: too short
    EXPECT_EQ(strip->Index(), 0);
    // These 500 px are more than three times the distance refused above, and still the strip moves
    // by a single card.
    ASSERT_TRUE(IsOk(Send("swipe 800 1000 300 1000")));  // to the left: the next card
    EXPECT_EQ(strip->Index(), 1);
    // A swipe needs four numbers, a start point and an end point, so three are refused.
    EXPECT_FALSE(IsOk(Send("swipe 1 2 3")));
}
