#pragma once
// The game in a data folder of its own, driven line by line through the protocol, as a QA
// script drives it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/HeadlessSession.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/DeadEndSearch.hpp"

namespace apptest {

namespace fs = std::filesystem;
using engine::Json;

inline std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

inline Json ParseLine(const std::string& line) {
    std::string error;
    auto json = Json::Parse(line, &error);
    EXPECT_TRUE(json.has_value()) << line << ": " << error;
    return json.value_or(Json());
}

inline bool IsOk(const Json& answer) {
    const Json* ok = answer.Find("ok");
    return ok && ok->IsBool() && ok->AsBool();
}

// The first shipped level (its stored number) from `from` on whose board `wanted` takes; -1,
// with a failure naming `what`, when the shipped content cannot be read or no level is one.
inline int FirstShippedLevel(int from, const std::function<bool(const Board&)>& wanted,
                             const std::string& what) {
    engine::World scratch;
    std::string error;
    auto assets = GameAssets::Load(std::string(FLASKSORT_SOURCE_DIR) + "/assets", error);
    EXPECT_TRUE(assets) << error;
    if (!assets) {
        return -1;
    }
    const auto& levels = assets->gameConfig()->Levels();
    for (size_t level = static_cast<size_t>(std::max(from, 0)); level < levels.size(); ++level) {
        if (wanted(levels[level]->Puzzles())) {
            return static_cast<int>(level);
        }
    }
    ADD_FAILURE() << "no shipped level from " << from << " on " << what;
    return -1;
}

// The first shipped level from `from` on with a dead end a few moves from its start.
inline int FirstShippedLevelWithADeadEnd(int from) {
    return FirstShippedLevel(
        from, [](const Board& board) { return !WayIntoADeadEnd(board, 4).empty(); },
        "has a dead end near its start");
}

// The first shipped level with `flasks` flasks.
inline int FirstShippedLevelWithFlasks(size_t flasks) {
    return FirstShippedLevel(
        0, [flasks](const Board& board) { return board.size() == flasks; },
        "has " + std::to_string(flasks) + " flasks");
}

// The game in a data folder of its own, driven line by line as a script would drive it.
class Session : public ::testing::Test {
protected:
    Session() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("flasksort-app-" + std::to_string(::getpid()) + "-" +
                                           info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Session() override {
        session.reset();
        host.reset();
        fs::remove_all(dir);
    }

    // A saved record, as an earlier run would have left it.
    void SavePlayer(const std::string& record) {
        auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set("saveKey", record));
    }

    void Start() {
        CommandLine options;
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 7;
        options.date = today;
        options.language = language;
        host = std::make_unique<GameHost>(options);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        session = std::make_unique<HeadlessSession>(*host, out);
    }

    // Runs one command and returns its answer, which must be exactly one JSON line.
    Json Send(const std::string& line) {
        size_t before = out.str().size();
        session->Execute(line);
        std::string written = out.str().substr(before);
        EXPECT_TRUE(!written.empty() && written.back() == '\n') << line;
        EXPECT_EQ(written.find('\n'), written.size() - 1) << line << " answered: " << written;
        return ParseLine(written);
    }

    // The analytics events written to the data folder, by name and "result".
    std::vector<std::string> AdEvents() {
        std::vector<std::string> events;
        for (const std::string& line : ReadLines(dir / "analytics.jsonl")) {
            Json event = ParseLine(line);
            const Json* params = event.Find("params");
            const Json* result = params ? params->Find("result") : nullptr;
            if (result) {
                events.push_back(event.Find("event")->AsString() + ":" + result->AsString());
            }
        }
        return events;
    }

    engine::World world;
    // The day the daily puzzle is played for (--date); none: the local date.
    std::optional<std::string> today;
    std::string language;  // --language; empty: none given
    fs::path dir;
    std::ostringstream out;
    std::unique_ptr<GameHost> host;
    std::unique_ptr<HeadlessSession> session;
};

}  // namespace apptest
