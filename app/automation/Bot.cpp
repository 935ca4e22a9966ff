/*
 * Plays levels through the text commands a script would send, then checks that the saved record
 * matches what the game reported. RunBot picks the data folder, PlayAndCheck starts a host and a
 * Bot on it, and the Bot repeats one cycle: read the state, solve the board, tap the moves, press
 * buttons until the next board is ready. It learns level, coins and board from parsed state
 * answers. Once the host is gone, the store is opened afresh and its level and coins are compared
 * with the last ones read.
 */
#include "app/automation/Bot.hpp"
#include "app/automation/StateReport.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/automation/HeadlessSession.hpp"
#include "app/host/GameHost.hpp"
#include "app/host/PlatformServices.hpp"
#include "engine/json/Json.hpp"
#include "framework/Bootstrap.hpp"
#include "framework/PlayerData.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

// Buttons that lead on from the screens after a level, tried in this order: the ones that need
// no video first, then the bonus and gift offers (free on the first levels, a video otherwise).
const char* const kOnwardButtons[] = {
    "nextLevelButton",     "skipButton",    "nextButton",    "skipGiftButton",
    "lostGiftButton",      "exitButton",    "dislikeButton", "getX10Button",
    "getBonusCoinsButton", "getGiftButton", "likeButton",    "backToGameButton",
};

class Bot {
public:
    explicit Bot(GameHost& host) : host_(host), session_(host, out_) {}

    int Run(int levels) {
        for (int played = 0; played < levels; ++played) {
            if (!PlayOneLevel() || host_.Ending()) {
                if (host_.Ending()) {
                    std::cout << "bot: stopped after " << played << " levels\n";
                }
                return 1;
            }
        }
        engine::Json state = Send("state");
        std::cout << "bot: " << levels << " levels played; now at level "
                  << Int(state, "shownLevel") << " with " << Int(state, "money") << " coins\n";
        return 0;
    }

    int level() { return static_cast<int>(Int(Send("state"), "level")); }
    int money() { return static_cast<int>(Int(Send("state"), "money")); }

private:
    // Only the answer to this command is kept: the stream is emptied first, so a long run costs
    // the same per command as a short one.
    engine::Json Send(const std::string& command) {
        out_.str({});
        session_.Execute(command);
        return engine::Json::Parse(out_.str()).value_or(engine::Json());
    }

    // A missing or non-numeric field gives -1, which keeps it apart from a real 0.
    static int64_t Int(const engine::Json& json, const char* key) {
        const engine::Json* value = json.Find(key);
        return value && value->IsNumber() ? value->AsInt() : -1;
    }
    static std::string String(const engine::Json& json, const char* key) {
        const engine::Json* value = json.Find(key);
        return value && value->IsString() ? value->AsString() : "";
    }
    // An answer without "busy" or "flasks" counts as not ready, so a screen that does not report
    // them is waited out.
    static bool Ready(const engine::Json& state) {
        const engine::Json* busy = state.Find("busy");
        const engine::Json* flasks = state.Find("flasks");
        return String(state, "state") == "Game" && flasks && flasks->size() > 0 && busy &&
               busy->IsBool() && !busy->AsBool();
    }

    // Runs frames until the game is ready for a tap; false after `seconds` of game time.
    bool WaitUntilReady(double seconds) {
        // Each round advances the game by 0.1 s, so 10 seconds means about 100 polls, however long
        // they take in real time.
        for (double waited = 0; waited < seconds && !host_.Ending(); waited += 0.1) {
            if (Ready(Send("state"))) {
                return true;
            }
            Send("wait 0.1");
        }
        return false;
    }

    // Returns false in either case, so that a caller can report and fail in one statement. It
    // prints nothing when the host is ending, because Run prints its own line for that.
    bool Stuck(const std::string& where) {
        if (host_.Ending()) {
            return false;
        }
        engine::Json state = Send("state");
        std::cout << "bot: stuck " << where << " (state " << String(state, "state") << ", level "
                  << Int(state, "shownLevel") << ")\n";
        return false;
    }

    bool PlayOneLevel() {
        if (!WaitUntilReady(10.0)) {
            return Stuck("waiting for a level");
        }
        engine::Json state = Send("state");
        // Kept from before the first move: the win is recognised later by the level having grown
        // by one.
        int64_t level = Int(state, "level");
        SolveResult solution = solver_.Solve(StateBoard(state));
        if (solution.status != SolveResult::Status::Solvable) {
            return Stuck("on a board the solver cannot solve");
        }
        for (const LevelMove& move : solution.solution) {
            if (host_.Ending()) {
                return false;
            }
            Send("tap flask " + std::to_string(move.from));
            Send("tap flask " + std::to_string(move.to));
            // Running out of time is not enough to be stuck: the last move can take the game out
            // of "Game" to the screens after a win, which the loop below handles.
            if (!WaitUntilReady(5.0) && String(Send("state"), "state") == "Game" &&
                !Send("state").Find("busy")->AsBool()) {
                return Stuck("moving a ball");
            }
        }
        // The win, then the screens after it, until the next level's board is there.
        for (double waited = 0; waited < 180.0 && !host_.Ending(); waited += 0.5) {
            engine::Json now = Send("state");
            // The level counts from 0 in the state and from 1 in the printed line: having started
            // at 4, this waits for 5 and prints "level 5", the one just won.
            if (Int(now, "level") == level + 1 && Ready(now)) {
                std::cout << "level " << level + 1 << ": won in " << solution.moves << " moves, "
                          << Int(now, "money") << " coins\n";
                return true;
            }
            if (String(now, "state") != "Game") {
                for (const char* name : kOnwardButtons) {
                    engine::Json pressed = Send(std::string("press ") + name);
                    const engine::Json* clicked = pressed.Find("clicked");
                    if (clicked && clicked->IsBool() && clicked->AsBool()) {
                        // At most one button is clicked per round; the half second that follows
                        // gives the screen time to change before the list is tried again from the
                        // top.
                        break;
                    }
                }
            }
            Send("wait 0.5");
        }
        return Stuck("after winning");
    }

    GameHost& host_;
    // Declared before session_, which is given this stream to write its answers to: members are
    // built in this order and destroyed in reverse.
    std::ostringstream out_;
    HeadlessSession session_;
    LevelSolver solver_;
};

// A new folder of its own under the system's temporary folder, or empty.
std::string MakeTemporaryFolder(std::string& error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        base = "/tmp";
    }
    // mkdtemp replaces the six X characters in this buffer, so afterwards the string is the path
    // of the folder it made.
    std::string pattern = (base / "flasksort-bot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder in " + base.string();
        return {};
    }
    return pattern;
}

int PlayAndCheck(const CommandLine& options, const std::function<const char*()>& endRequest) {
    int level = 0;
    int money = 0;
    std::string dataDir;
    {
        // The inner block destroys the host before the store is opened again, so the check reads
        // what was stored and not what the game still holds in memory. The folder, level and coins
        // are copied out for it.
        GameHost host(options);
        host.SetEndRequest(endRequest);
        std::string error;
        if (!host.Start(error)) {
            std::cerr << "flasksort: " << error << "\n";
            return 1;
        }
        dataDir = host.dataDir();
        Bot bot(host);
        if (int status = bot.Run(options.botLevels); status != 0) {
            return status;
        }
        level = bot.level();
        money = bot.money();
        host.Shutdown();
    }
    // What the next run will read: the record saved by the last level change.
    engine::World world;
    std::string error;
    std::optional<PlatformServices> services = OpenPlatformServices(options, dataDir, error);
    std::optional<std::string> text =
        services ? services->store->Get(Zolvan::Bootstrap::saveKey) : std::nullopt;
    // A store that will not open, a missing key and malformed text each leave this empty, and so
    // end in the same message.
    std::optional<engine::Json> json = text ? engine::Json::Parse(*text) : std::nullopt;
    Zolvan::PlayerData saved;
    if (!json || !Zolvan::FromJson(*json, saved, &error)) {
        std::cout << "bot: the saved record cannot be read back\n";
        return 1;
    }
    if (saved.level != level || saved.currency.money != money) {
        std::cout << "bot: the saved record says level " << saved.level << " and "
                  << saved.currency.money << " coins, the game " << level << " and " << money
                  << "\n";
        return 1;
    }
    std::cout << "bot: the saved record reads back: level " << saved.level + 1 << ", "
              << saved.currency.money << " coins\n";
    return 0;
}

}  // namespace

// With a data folder given, the bot plays on the record there and leaves the folder in place;
// without one it works in a temporary folder on a copy of the options.
int RunBot(const CommandLine& options, const std::function<const char*()>& endRequest) {
    // Each line reaches a pipe as it is printed, so whoever watches a long run sees its progress.
    std::cout << std::unitbuf;
    if (!options.dataDir.empty()) {
        return PlayAndCheck(options, endRequest);
    }
    // A bot never plays on the player's own record unless told to with --data-dir.
    std::string error;
    CommandLine own = options;
    own.dataDir = MakeTemporaryFolder(error);
    if (own.dataDir.empty()) {
        std::cerr << "flasksort: " << error << "\n";
        return 1;
    }
    std::cout << "bot: playing from a new save in " << own.dataDir
              << (options.botKeepData ? " (kept afterwards)"
                                      : " (removed afterwards; --keep-data keeps it)")
              << "\n";
    int status = PlayAndCheck(own, endRequest);
    if (!options.botKeepData) {
        // Removal follows a failed run as well, and an error in it is ignored so that the status
        // still tells how the play went.
        std::error_code ec;
        std::filesystem::remove_all(own.dataDir, ec);
    }
    return status;
}
