#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/automation/StateReport.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"
#include "game/levels/LevelSolver.hpp"
#include "tests/app/SessionFixture.hpp"

// The game binary, run headless on a data folder of its own and left on a reward screen by
// `quit` or killed outright: the record it leaves never pays a level that is still to win.
namespace {

using apptest::IsOk;
using apptest::ParseLine;
using engine::Json;

// The headless game as a child process, spoken to through its standard input and output.
class Game {
public:
    explicit Game(const std::string& dataDir) {
        // A game that is gone must fail the test, not end it.
        ::signal(SIGPIPE, SIG_IGN);
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            const std::string err = dataDir + "/err.txt";
            std::freopen(err.c_str(), "w", stderr);
            ::execl(FLASKSORT_BINARY, FLASKSORT_BINARY, "--headless", "--data-dir", dataDir.c_str(),
                    "--seed", "7", "--script", "-", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        if (to_) {
            std::fclose(to_);
        }
        if (from_) {
            std::fclose(from_);
        }
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool running() const { return pid_ > 0 && to_ && from_; }

    // One command and its one-line answer (null once the game is gone).
    Json Send(const std::string& line) {
        std::fprintf(to_, "%s\n", line.c_str());
        std::fflush(to_);
        std::string answer;
        for (int c = std::fgetc(from_); c != EOF && c != '\n'; c = std::fgetc(from_)) {
            answer.push_back(static_cast<char>(c));
        }
        return answer.empty() ? Json() : ParseLine(answer);
    }
    // The exit status after `quit`.
    int Quit() {
        Send("quit");
        return Wait();
    }
    // Killed as the system kills a process: nothing runs after it.
    int Kill() {
        ::kill(pid_, SIGKILL);
        return Wait();
    }

private:
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
        return status;
    }

    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    bool ended_ = false;
};

struct Moment {
    const char* name;
    const char* record;
    // Pressed one after another once the level is won, each when it comes up.
    std::vector<const char*> presses;
    const char* state;  // where the game is left
    bool levelTaken;    // the reward screen was left for the next: the level after it is kept
};

enum class Ending { Quit, Kill };

class LeavingTheBinary : public apptest::Session,
                         public ::testing::WithParamInterface<std::tuple<Moment, Ending>> {
protected:
    // Presses a button as soon as it is offered (within a generous bound of game time).
    static bool PressWhenShown(Game& game, const std::string& name) {
        for (int i = 0; i < 100; ++i) {
            if (IsOk(game.Send("press " + name))) {
                return true;
            }
            game.Send("wait 0.1");
        }
        return false;
    }
};

TEST_P(LeavingTheBinary, LeavesNoPayForALevelStillToWin) {
    const auto& [moment, ending] = GetParam();
    SavePlayer(moment.record);
    Game game(dir.string());
    ASSERT_TRUE(game.running());
    game.Send("frames 1");
    const Json start = game.Send("state");
    const int64_t level = start.Find("level")->AsInt();
    const int64_t money = start.Find("money")->AsInt();

    SolveResult solution = LevelSolver().Solve(StateBoard(start));
    ASSERT_EQ(solution.status, SolveResult::Status::Solvable);
    for (const LevelMove& move : solution.solution) {
        ASSERT_TRUE(IsOk(game.Send("tap flask " + std::to_string(move.from))));
        ASSERT_TRUE(IsOk(game.Send("tap flask " + std::to_string(move.to))));
        game.Send("wait 0.5");
    }
    game.Send("wait 3");
    for (const char* name : moment.presses) {
        ASSERT_TRUE(PressWhenShown(game, name)) << name;
    }
    const Json left = game.Send("state");
    ASSERT_EQ(*left.Find("state"), Json::String(moment.state));
    ASSERT_GT(left.Find("money")->AsInt(), money) << "the moment has paid";

    const int status = ending == Ending::Quit ? game.Quit() : game.Kill();
    if (ending == Ending::Quit) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        ASSERT_TRUE(WIFSIGNALED(status));
    }

    auto store = engine::SqlitePreferenceStore::Open((dir / "prefs.sqlite").string());
    ASSERT_TRUE(store);
    const Json record = ParseLine(store->Get("saveKey").value_or(""));
    const int64_t storedMoney = record.Find("currency")->Find("money")->AsInt();
    if (moment.levelTaken) {
        EXPECT_EQ(record.Find("level")->AsInt(), level + 1);
        EXPECT_EQ(storedMoney, left.Find("money")->AsInt()) << "what the screen paid is kept";
    } else {
        EXPECT_EQ(record.Find("level")->AsInt(), level);
        EXPECT_EQ(storedMoney, money) << "the level is still to win, as it stood";
    }
}

std::string EndingName(Ending ending) {
    return ending == Ending::Quit ? "Quit" : "KilledWithSigkill";
}
void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}
void PrintTo(Ending ending, std::ostream* out) {
    *out << EndingName(ending);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, LeavingTheBinary,
    ::testing::Combine(
        ::testing::Values(
            Moment{"TheGiftScreenAfterItsFreeBonus",
                   R"({"level":1,"isFiveStars":true,"currency":{"money":40,"lastMoney":40}})",
                   {"getBonusCoinsButton"},
                   "Next_v2",
                   false},
            Moment{"TheRatingPrompt",
                   R"({"level":4,"currency":{"money":40,"lastMoney":40}})",
                   {"nextLevelButton"},
                   "Rate",
                   true}),
        ::testing::Values(Ending::Quit, Ending::Kill)),
    [](const ::testing::TestParamInfo<std::tuple<Moment, Ending>>& c) {
        return std::string(std::get<0>(c.param).name) + "_" + EndingName(std::get<1>(c.param));
    });

}  // namespace
