/*
 * Builds a throwaway game around a saved record and lets a test drive it by protocol lines. The
 * constructor prepares the folder, the record and, if asked, altered content before the host
 * starts, because the host is given its options only once. Session and renderer come after a
 * successful start, so a test checks started() before sending anything and CanDraw() before using
 * the renderer. Commands go through Send(), on which Play() and Solution() are built.
 */
#pragma once
// The game on a 360 x 640 phone at three pixels a point, in a data folder of its own, driven
// headless to each of its screens in turn; shared by the tests that judge every text on screen
// (how it stands out, how it fits).
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/HeadlessSession.hpp"
#include "app/automation/StateReport.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"
#include "game/levels/DeadEndSearch.hpp"
#include "game/levels/LevelSolver.hpp"
#include "game/ui/SaveFailureNotice.hpp"
#include "tests/app/SessionFixture.hpp"

namespace apptest {

inline const std::filesystem::path kShippedAssets =
    std::filesystem::path(FLASKSORT_SOURCE_DIR) / "assets";

// `more` is spliced in after the currency object, so it has to bring its own leading comma:
// Record(3, 40, ",\"x\":1") gives {"level":3,"currency":{"money":40,"lastMoney":40},"x":1}.
inline std::string Record(int level, int money, const std::string& more = "") {
    return R"({"level":)" + std::to_string(level) + R"(,"currency":{"money":)" +
           std::to_string(money) + R"(,"lastMoney":)" + std::to_string(money) + "}" + more + "}";
}

struct PhoneSetup {
    std::string rewardState;  // the screen after a won level, where not the shipped one
    std::string language;     // --language; empty: English
    std::string date;         // --date; empty: today
    bool draw = true;         // with a renderer of its own
};

class Phone {
public:
    Phone(const std::filesystem::path& dir, const std::string& record,
          const std::string& rewardState = "")
        : Phone(dir, record, PhoneSetup{rewardState, "", "", true}) {}
    // Wipes `dir` at the start and again on destruction, so it must be a folder nothing else uses,
    // and two living phones must not share one. A failed start is reported as a test failure but
    // does not throw; the object then has no session.
    Phone(const std::filesystem::path& dir, const std::string& record, const PhoneSetup& setup)
        : dir_(dir) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Written before the host exists so that the game finds it on starting; the store goes out
        // of scope with this block. An empty record leaves the game to begin without a save.
        if (!record.empty()) {
            auto store = engine::SqlitePreferenceStore::Open((dir_ / "prefs.sqlite").string());
            store->Set("saveKey", record);
        }
        CommandLine options;
        options.headless = true;
        options.dataDir = dir_.string();
        options.seed = 5;
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        options.language = setup.language;
        // Left unset rather than set to an empty string, so that the option keeps its default.
        if (!setup.date.empty()) {
            options.date = setup.date;
        }
        if (!setup.rewardState.empty()) {
            options.assetsDir = WithRewardState(setup.rewardState).string();
        }
        host_ = std::make_unique<GameHost>(options);
        std::string error;
        started_ = host_->Start(error);
        EXPECT_TRUE(started_) << error;
        if (started_) {
            session_ = std::make_unique<HeadlessSession>(*host_, out_);
            if (setup.draw) {
                // Needs the started host for its assets folder. Failing here is no test failure:
                // the reason is kept in renderError_, and the test can decide to skip.
                renderer_ = engine::HeadlessRenderer::Create(host_->assets().directory(), error);
                renderError_ = error;
            }
            Send("frames 1");
        }
    }
    // The session refers to the host and the host works in the folder, so they go in that order
    // and the folder last. Removing the folder deletes the links made by WithRewardState(), not
    // the shipped files they point to.
    ~Phone() {
        renderer_.reset();
        session_.reset();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    bool started() const { return started_; }
    bool CanDraw() const { return renderer_ != nullptr; }
    const std::string& RenderError() const { return renderError_; }
    // Only valid when CanDraw() is true; there is no renderer after a failed start or with `draw`
    // off.
    engine::HeadlessRenderer& renderer() { return *renderer_; }

    engine::Json Send(const std::string& line) {
        // Emptied first, so that what is parsed is this command's answer alone. An answer that
        // does not parse comes back as a default Json, without a test failure.
        out_.str({});
        session_->Execute(line);
        return engine::Json::Parse(out_.str()).value_or(engine::Json());
    }
    // A move is two taps, source then target, followed by the pause: {0, 2} sends "tap flask 0",
    // "tap flask 2", "wait 0.5".
    void Play(const std::vector<LevelMove>& moves, const char* pause = "wait 0.5") {
        for (const LevelMove& move : moves) {
            Send("tap flask " + std::to_string(move.from));
            Send("tap flask " + std::to_string(move.to));
            Send(pause);
        }
    }
    // Solved from the board as it stands now, so the moves fit only until another one is made.
    std::vector<LevelMove> Solution() {
        return LevelSolver().Solve(StateBoard(Send("state"))).solution;
    }
    engine::World& world() { return host_->world(); }
    GameHost& host() { return *host_; }

private:
    // The shipped content with another reward screen after a won level.
    std::filesystem::path WithRewardState(const std::string& state) {
        const std::filesystem::path folder = dir_ / "assets";
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(kShippedAssets)) {
            // scene.json is left out because it is written below: through a link, that write would
            // land in the shipped file.
            if (entry.path().filename() != "scene.json") {
                std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
            }
        }
        std::ifstream in(kShippedAssets / "scene.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string scene = text.str();
        const std::string from = "\"nextState\": \"Next_v2\"";
        // Replaces the first match only and depends on the exact spacing; if the text is not
        // there, find() gives npos and replace() throws std::out_of_range.
        scene.replace(scene.find(from), from.size(), "\"nextState\": \"" + state + "\"");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the host reads it.
        std::ofstream(folder / "scene.json") << scene;
        return folder;
    }

    std::filesystem::path dir_;
    // Declared before the session that writes to it, and so destroyed after it.
    std::ostringstream out_;
    std::unique_ptr<GameHost> host_;
    std::unique_ptr<HeadlessSession> session_;
    std::unique_ptr<engine::HeadlessRenderer> renderer_;
    std::string renderError_;
    bool started_ = false;
};

}  // namespace apptest
