// The analytics events a scripted session makes are exactly those docs/ANALYTICS.md lists: the
// same names, each with the same parameters in the same order, and the same video placements.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

namespace {

using apptest::IsOk;
using apptest::Session;
using engine::Json;
namespace fs = std::filesystem;

const fs::path kSource = FLASKSORT_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The words in backticks, in order.
std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> words;
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        words.push_back(cell.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    return words;
}

std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// One row of a table of the doc: its name, the backticked words of its second column (an
// event's parameters), and whether the test's session reaches it (the last column).
struct Row {
    std::string name;
    std::vector<std::string> keys;
    bool reached = true;
};

// The rows of the table under "## heading", read as a reader of the doc sees them.
std::vector<Row> TableUnder(const std::string& doc, const std::string& heading) {
    std::vector<Row> rows;
    std::istringstream lines(doc);
    bool in = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("## ", 0) == 0) {
            in = line == "## " + heading;
            continue;
        }
        if (!in || line.rfind("| `", 0) != 0) {
            continue;
        }
        std::vector<std::string> cells;
        std::istringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) {
            cells.push_back(Trimmed(cell));
        }
        EXPECT_GE(cells.size(), 3u) << line;
        if (cells.size() < 3) {
            continue;
        }
        Row row;
        std::vector<std::string> name = Quoted(cells[0]);
        EXPECT_EQ(name.size(), 1u) << line;
        row.name = name.empty() ? "" : name[0];
        row.keys = Quoted(cells[1]);
        const std::string& last = cells.back();
        EXPECT_TRUE(last == "yes" || last.rfind("no", 0) == 0) << line;
        row.reached = last == "yes";
        rows.push_back(row);
    }
    return rows;
}

// Every source file of the game's own code, as one text.
std::string GameSources() {
    std::string all;
    for (const char* folder : {"game", "framework", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".hpp") {
                all += ReadText(entry.path());
            }
        }
    }
    return all;
}

// A placement as the doc writes it ("x{N}_gold") as a pattern of the placements sent.
std::regex PlacementPattern(const std::string& written) {
    std::string pattern;
    for (size_t i = 0; i < written.size(); ++i) {
        if (written.compare(i, 3, "{N}") == 0) {
            pattern += "[0-9]+";
            i += 2;
        } else if (std::isalnum(static_cast<unsigned char>(written[i])) || written[i] == '_') {
            pattern += written[i];
        } else {
            pattern += std::string("\\") + written[i];
        }
    }
    return std::regex(pattern);
}

class AnalyticsCatalogue : public Session {
protected:
    // The shipped content but for the screen after a won level, like a scene author's variant.
    fs::path ContentWithRewardState(const std::string& state) {
        const fs::path shipped = kSource / "assets";
        fs::path folder = dir / "assets";
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "scene.json") {
                fs::create_symlink(entry.path(), folder / entry.path().filename());
            }
        }
        std::string scene = ReadText(shipped / "scene.json");
        const std::string from = "\"nextState\": \"Next_v2\"";
        const size_t at = scene.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) {
            scene.replace(at, from.size(), "\"nextState\": \"" + state + "\"");
        }
        std::ofstream(folder / "scene.json") << scene;
        return folder;
    }

    void StartOn(const fs::path& assets) {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.string();
        options.assetsDir = assets.string();
        options.seed = 7;
        host = std::make_unique<GameHost>(options);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        session = std::make_unique<HeadlessSession>(*host, out);
    }

    bool Ready() {
        Json state = Send("state");
        const Json* name = state.Find("state");
        const Json* busy = state.Find("busy");
        return name && name->IsString() && name->AsString() == "Game" && busy && busy->IsBool() &&
               !busy->AsBool() && state.Find("flasks")->size() > 0;
    }
    void WaitUntilReady() {
        for (int tries = 0; tries < 200 && !Ready(); ++tries) {
            Send("wait 0.1");
        }
        ASSERT_TRUE(Ready()) << Send("state").Dump();
    }

    // Presses the button once a finger can press it and it takes the press, within `seconds` of
    // game time (screens show their buttons after a while).
    void PressWhenShown(const std::string& name, double seconds = 10.0) {
        for (double waited = 0; waited <= seconds; waited += 0.25) {
            Json pressed = Send("press " + name);
            if (IsOk(pressed) && pressed.Find("clicked")->AsBool()) {
                return;
            }
            Send("wait 0.25");
        }
        FAIL() << name << " never took a press: " << Send("state").Dump();
    }

    void Play(const std::vector<LevelMove>& moves) {
        for (const LevelMove& move : moves) {
            Send("tap flask " + std::to_string(move.from));
            Send("tap flask " + std::to_string(move.to));
            Send("wait 0.7");
        }
    }
    void PlayToTheEnd() {
        SolveResult result = LevelSolver().Solve(StateBoard(Send("state")));
        ASSERT_EQ(result.status, SolveResult::Status::Solvable);
        Play(result.solution);
    }

    // What was written to analytics.jsonl: each event's keys, in order, per name (the first
    // time it came; every later one must match it), and every placement.
    void ReadWritten() {
        for (const std::string& line : apptest::ReadLines(dir / "analytics.jsonl")) {
            Json event = apptest::ParseLine(line);
            const std::string name = event.Find("event")->AsString();
            std::vector<std::string> keys;
            for (const auto& [key, value] : event.Find("params")->members()) {
                keys.push_back(key);
                if (key == "placement") {
                    placements.insert(value.AsString());
                }
            }
            auto [kept, added] = events.emplace(name, keys);
            EXPECT_EQ(kept->second, keys) << "two " << name << " events with other parameters";
        }
    }

    std::map<std::string, std::vector<std::string>> events;
    std::set<std::string> placements;
};

TEST_F(AnalyticsCatalogue, TheEventsASessionSendsAreExactlyTheDocumentedOnes) {
    const std::string doc = ReadText(kSource / "docs" / "ANALYTICS.md");
    const std::vector<Row> documented = TableUnder(doc, "Events");
    const std::vector<Row> documentedPlacements = TableUnder(doc, "Video placements");
    ASSERT_FALSE(documented.empty()) << "docs/ANALYTICS.md has no table of events";
    ASSERT_FALSE(documentedPlacements.empty()) << "docs/ANALYTICS.md has no table of placements";

    // A level past the tutorial and the free levels, with the rate-us prompt due after it and a
    // dead end a few moves from its start.
    const int level = apptest::FirstShippedLevelWithADeadEnd(6);
    ASSERT_GE(level, 0);
    // A gift one win from full, so the reward screen offers to open it.
    SavePlayer("{\"level\":" + std::to_string(level) +
               ",\"currency\":{\"money\":1000,\"lastMoney\":1000},\"giftPercents\":0.99}");
    today = "2027-01-04";
    Start();
    Send("ads length 0.5");
    Send("frames 2");
    WaitUntilReady();

    // Into the dead end, then out by a restart.
    Play(WayIntoADeadEnd(StateBoard(Send("state")), 4));
    ASSERT_EQ(*Send("state").Find("stuck"), Json::Bool(true));
    PressWhenShown("restartButton");
    WaitUntilReady();

    // The free hint, then one for a video; the extra flask for a video.
    PressWhenShown("hintButton");
    Send("wait 1");
    // A hint on the board waits for its move; the next one is asked for after it.
    const Json hint = *Send("state").Find("hint");
    ASSERT_TRUE(hint.IsObject()) << hint.Dump();
    Play({{static_cast<int>(hint.Find("from")->AsInt()),
           static_cast<int>(hint.Find("to")->AsInt())}});
    WaitUntilReady();
    PressWhenShown("hintButton");
    Send("wait 1.5");
    ASSERT_TRUE(Send("state").Find("hint")->IsObject()) << "no hint for the video";
    PressWhenShown("bonusFlaskButton");
    Send("wait 1.5");
    WaitUntilReady();

    // The shop's coins for a video.
    PressWhenShown("shopButton");
    Send("wait 1");
    PressWhenShown("extraButton");
    Send("wait 1.5");
    PressWhenShown("backToGameButton");
    Send("wait 1");
    WaitUntilReady();

    // A win: the bonus coins and the full gift for videos, then the rate-us prompt, answered.
    PlayToTheEnd();
    PressWhenShown("getGiftButton", 15.0);
    Send("wait 1.5");
    for (double waited = 0;
         waited < 20.0 && !(*Send("state").Find("state") == Json::String("Rate")); waited += 0.25) {
        Json next = Send("press nextLevelButton");
        if (!IsOk(next)) {
            Send("press nextButton");
        }
        Send("wait 0.25");
    }
    PressWhenShown("likeButton");
    Send("wait 2");
    WaitUntilReady();
    // The next win, with the gift empty again: the bonus coins for a video.
    PlayToTheEnd();
    PressWhenShown("getBonusCoinsButton", 15.0);
    // The coins counted up, the screen moves on by itself or by its next-level button.
    for (int tries = 0; tries < 80 && !Ready(); ++tries) {
        Send("press nextLevelButton");
        Send("wait 0.25");
    }
    WaitUntilReady();
    // The daily puzzle, opened from the HUD, solved and left.
    PressWhenShown("dailyButton");
    for (int tries = 0; tries < 200 && Send("state").Find("daily")->IsNull(); ++tries) {
        Send("frames 1");
    }
    WaitUntilReady();
    PlayToTheEnd();
    PressWhenShown("backToLevelsButton", 15.0);
    WaitUntilReady();
    // A video asked for with none to be had.
    Send("ads fill off");
    PressWhenShown("bonusFlaskButton");
    Send("wait 0.5");
    ASSERT_TRUE(IsOk(Send("quit")));
    session.reset();
    host->Shutdown();
    host.reset();
    ReadWritten();

    // The older reward screen: its multiplied coins for a video.
    fs::rename(dir / "analytics.jsonl", dir / "first.jsonl");
    SavePlayer(R"({"level":3,"currency":{"money":100,"lastMoney":100}})");
    StartOn(ContentWithRewardState("Next"));
    Send("ads length 0.5");
    Send("frames 2");
    WaitUntilReady();
    PlayToTheEnd();
    PressWhenShown("getX10Button", 15.0);
    Send("wait 1.5");
    ASSERT_TRUE(IsOk(Send("quit")));
    session.reset();
    host->Shutdown();
    host.reset();
    ReadWritten();

    const std::string code = GameSources();
    std::set<std::string> names;
    for (const Row& row : documented) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        auto sent = events.find(row.name);
        if (!row.reached) {
            // Out of a script's reach: at least the game still sends it.
            EXPECT_NE(code.find("\"" + row.name + "\""), std::string::npos)
                << "documented but in no source of the game";
            if (sent != events.end()) {
                EXPECT_EQ(sent->second, row.keys);
            }
            continue;
        }
        ASSERT_NE(sent, events.end()) << "documented as reached, but the session never sent it";
        EXPECT_EQ(sent->second, row.keys) << "the parameters sent are not the documented ones";
    }
    for (const auto& [name, keys] : events) {
        EXPECT_TRUE(names.count(name)) << "the game sent " << name << ", which the doc omits";
    }

    std::set<std::string> matched;
    for (const Row& row : documentedPlacements) {
        SCOPED_TRACE(row.name);
        const std::regex pattern = PlacementPattern(row.name);
        bool seen = false;
        for (const std::string& placement : placements) {
            if (std::regex_match(placement, pattern)) {
                seen = true;
                matched.insert(placement);
            }
        }
        if (row.reached) {
            EXPECT_TRUE(seen) << "documented as reached, but no video had this placement";
        } else {
            EXPECT_NE(code.find(row.name), std::string::npos) << "in no source of the game";
        }
    }
    for (const std::string& placement : placements) {
        EXPECT_TRUE(matched.count(placement))
            << "a video of placement " << placement << ", which the doc omits";
    }
}

}  // namespace
