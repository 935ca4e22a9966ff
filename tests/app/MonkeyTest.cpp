/*
 * Starts a headless game in a temporary folder and feeds it 3000 rounds of random commands through
 * one session. Each round asks for the state, draws a number and picks a command from what that
 * state lists, so every round acts on fresh data. The state names seen on the way are gathered and
 * checked at the end, which shows that the run got past the first screen.
 */
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/automation/HeadlessSession.hpp"
#include "app/automation/StateReport.hpp"
#include "app/host/GameHost.hpp"
#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/json/Json.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

namespace fs = std::filesystem;

// A player who taps anywhere, presses whatever button is showing, restarts, shops and waits at
// random, for thousands of actions: every answer stays one JSON line and nothing breaks. Under
// the sanitizer build this is where lifetime faults between screens, tasks and tweens show.
TEST(MonkeyTest, ThousandsOfRandomActionsAcrossEveryScreen) {
    // The process id keeps parallel runs apart, and clearing the folder first drops what an
    // earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("flasksort-monkey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    engine::ScopedLogRecorder quiet;
    CommandLine options;
    options.headless = true;
    options.dataDir = dir.string();
    options.seed = 1234;
    GameHost host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    std::ostringstream out;
    HeadlessSession session(host, out);
    // A generator apart from the game's own: with both seeds fixed, a failing run can be repeated.
    engine::Random chooser(99);
    auto send = [&](const std::string& line) {
        // The stream keeps every answer so far, so only the text past this offset belongs to the
        // command just sent.
        size_t before = out.str().size();
        EXPECT_TRUE(session.Execute(line)) << line;
        auto answer = engine::Json::Parse(out.str().substr(before));
        EXPECT_TRUE(answer && answer->IsObject()) << line;
        return answer.value_or(engine::Json());
    };
    send("frames 1");
    LevelSolver solver;
    std::set<std::string> visited;
    for (int action = 0; action < 3000; ++action) {
        // Must outlive the round: the pointers taken from it below are still read while later
        // commands are sent.
        engine::Json state = send("state");
        int choice = chooser.Range(0, 12);
        const engine::Json* buttons = state.Find("buttons");
        const engine::Json* flasks = state.Find("flasks");
        if (const engine::Json* name = state.Find("state"); name && name->IsString()) {
            visited.insert(name->AsString());
        }
        // A branch whose list is missing or empty falls through to a later one: a 1 drawn with no
        // flasks showing presses a button, or taps a random point when there are no buttons
        // either.
        if (choice < 2 && flasks && flasks->size() > 0) {
            // Now and then a good move, so levels are won and the screens after them seen.
            SolveResult result = solver.Solve(StateBoard(state));
            if (result.status == SolveResult::Status::Solvable && !result.solution.empty()) {
                // Only the first move is played; the next round reads the board again, so random
                // taps in between cannot make a stored solution stale.
                send("tap flask " + std::to_string(result.solution[0].from));
                send("tap flask " + std::to_string(result.solution[0].to));
                send("wait 0.5");
            }
        } else if (choice < 4 && flasks && flasks->size() > 0) {
            send("tap flask " + std::to_string(chooser.Range(0, static_cast<int>(flasks->size()))));
        } else if (choice < 7 && buttons && buttons->size() > 0) {
            const engine::Json& button = buttons->items()[static_cast<size_t>(
                chooser.Range(0, static_cast<int>(buttons->size())))];
            send("press " + button.Find("name")->AsString());
        } else if (choice < 8) {
            send("tap " + std::to_string(chooser.Range(0, 1080)) + " " +
                 std::to_string(chooser.Range(0, 1920)));
        } else if (choice < 9) {
            send("swipe " + std::to_string(chooser.Range(0, 1080)) + " 1000 " +
                 std::to_string(chooser.Range(0, 1080)) + " 1000");
        } else {
            // Tenths of a second: a draw of 7 sends "wait 0.700000".
            send("wait " + std::to_string(chooser.Range(1, 30) / 10.0));
        }
    }
    EXPECT_FALSE(host.world().application().failed());
    // Without this check a run stuck on one screen would pass. Names are recorded only at the
    // start of a round, so a state passed through within one does not count.
    for (const char* state : {"Game", "Shop", "Next_v2"}) {
        EXPECT_EQ(visited.count(state), 1u) << "the monkey never saw " << state;
    }
    host.Shutdown();
    fs::remove_all(dir);
}

}  // namespace
