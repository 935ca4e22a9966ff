// The binary and its data folder: one game to a folder, an end by signal that saves as closing
// the window does, a bot that keeps off the player's folder, and a folder that cannot be
// written named for what it is.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.hpp"
#include "engine/platform/desktop/SqlitePreferenceStore.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A folder of the test's own, removed afterwards (made writable again first, for the tests
// that take that away).
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("flasksort-" + tag + "-" + std::to_string(getpid()) + "-" + test->name());
        Remove();
        fs::create_directories(path_);
    }
    ~TempFolder() { Remove(); }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    void Remove() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    fs::path path_;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The binary running headless on a data folder (or with other arguments), fed through a pipe that
// stays open until the test closes it, so the game waits for its next line as it would for a
// person typing.
class Game {
public:
    Game(const std::string& dataDir, const std::string& errFile)
        : Game({"--headless", "--seed", "5", "--data-dir", dataDir, "--script", "-"}, errFile) {}
    Game(std::vector<std::string> arguments, const std::string& errFile,
         const std::vector<std::string>& environment = {}) {
        int in[2];
        int out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string binary = FLASKSORT_BINARY;
        std::vector<char*> argv = {binary.data()};
        for (std::string& word : arguments) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable; ++variable) {
            variables.push_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        in_ = in[1];
        answers_ = ::fdopen(out[0], "r");
    }
    ~Game() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        CloseInput();
        if (answers_) {
            std::fclose(answers_);
        }
    }

    // Sends one line and reads the answer; empty once the game has gone.
    std::string Send(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return {};
        }
        return ReadAnswer();
    }
    // Sends a line without waiting for its answer.
    void Post(const std::string& line) {
        const std::string text = line + "\n";
        ASSERT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    std::string ReadAnswer() {
        char buffer[1 << 16];
        return answers_ && std::fgets(buffer, sizeof buffer, answers_) ? buffer : "";
    }
    void Signal(int signal) { ASSERT_EQ(::kill(pid_, signal), 0); }
    void CloseInput() {
        if (in_ >= 0) {
            ::close(in_);
            in_ = -1;
        }
    }
    // The exit status; a game that has not ended after a long while is killed (and fails).
    int Wait() {
        if (status_) {
            return *status_;
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                ADD_FAILURE() << "the game did not end";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        status_ = status;
        return status;
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    FILE* answers_ = nullptr;
    std::optional<int> status_;
};

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line with the script on standard input; `prefix` goes before the binary
// (another user, another mount namespace).
Finished RunBinary(const TempFolder& scratch, const std::string& arguments,
                   const std::string& script, const std::string& prefix = {}) {
    std::ofstream(scratch / "script.txt") << script;
    const std::string command = prefix + "'" FLASKSORT_BINARY "' " + arguments + " < '" +
                                (scratch / "script.txt") + "' > '" + (scratch / "out.txt") +
                                "' 2> '" + (scratch / "err.txt") + "'";
    Finished run;
    run.status = std::system(command.c_str());
    run.out = ReadFile(scratch / "out.txt");
    run.err = ReadFile(scratch / "err.txt");
    return run;
}

bool ExitedWith(int status, int code) {
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::optional<std::string> SavedRecord(const fs::path& dataDir) {
    auto store = engine::SqlitePreferenceStore::Open((dataDir / "prefs.sqlite").string());
    return store ? store->Get("saveKey") : std::nullopt;
}

bool IsOkAnswer(const std::string& line) {
    auto json = Json::Parse(line);
    const Json* ok = json ? json->Find("ok") : nullptr;
    return ok && ok->IsBool() && ok->AsBool();
}

TEST(DataFolder, OneGameAtATimeAndTheSecondSaysWhichFolderAndWhoHasIt) {
    TempFolder scratch("lock");
    const fs::path data = scratch.path() / "data";
    Game first(data.string(), scratch / "first.err");
    ASSERT_TRUE(IsOkAnswer(first.Send("frames 3")));

    Finished second =
        RunBinary(scratch, "--headless --data-dir '" + data.string() + "' --script -", "quit\n");
    EXPECT_TRUE(ExitedWith(second.status, 1)) << second.err;
    EXPECT_EQ(second.out, "") << "the second game must not have played";
    EXPECT_NE(second.err.find("the data folder " + data.string() +
                              " is in use by another "
                              "flasksort (process " +
                              std::to_string(first.pid()) + ")"),
              std::string::npos)
        << second.err;
    // The bot plays on a folder as a game does, so it is kept off one in use too.
    Finished bot = RunBinary(scratch, "bot --levels 1 --data-dir '" + data.string() + "'", "");
    EXPECT_TRUE(ExitedWith(bot.status, 1)) << bot.err;
    EXPECT_NE(bot.err.find("is in use by another flasksort"), std::string::npos) << bot.err;

    // The first goes on playing, and once it has ended the folder is free again; a game killed
    // outright frees it too, as the system drops its lock.
    EXPECT_TRUE(IsOkAnswer(first.Send("frames 1")));
    EXPECT_TRUE(IsOkAnswer(first.Send("quit")));
    EXPECT_TRUE(ExitedWith(first.Wait(), 0));
    {
        Game killed(data.string(), scratch / "killed.err");
        ASSERT_TRUE(IsOkAnswer(killed.Send("frames 1")));
        killed.Signal(SIGKILL);
        killed.Wait();
    }
    Finished third = RunBinary(scratch, "--headless --data-dir '" + data.string() + "' --script -",
                               "frames 1\nquit\n");
    EXPECT_TRUE(ExitedWith(third.status, 0)) << third.err;
}

// Ctrl+C, SIGTERM and a closed terminal end the game through its clean exit: saved, the store
// closed (no write-ahead log left beside it), status 0 as for a closed window. Both while the
// game waits for its next line and while a long command runs.
TEST(DataFolder, ASignalEndsTheGameAsClosingItDoesAndSaves) {
    struct Case {
        int signal;
        const char* name;
        bool duringLongWait;
    };
    for (const Case& test : {Case{SIGTERM, "SIGTERM", false}, Case{SIGINT, "SIGINT", false},
                             Case{SIGHUP, "SIGHUP", false}, Case{SIGTERM, "SIGTERM", true},
                             Case{SIGINT, "SIGINT", true}}) {
        SCOPED_TRACE(std::string(test.name) +
                     (test.duringLongWait ? " during a day's wait" : " between lines"));
        TempFolder scratch("signal");
        const fs::path data = scratch.path() / "data";
        Game game(data.string(), scratch / "err.txt");
        ASSERT_TRUE(IsOkAnswer(game.Send("frames 3")));
        // A new folder holds no record until the game saves one.
        ASSERT_FALSE(SavedRecord(data));
        if (test.duringLongWait) {
            game.Post("wait 86400");
            // Only makes it likely that the wait has begun; either way the end must be clean.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        game.Signal(test.signal);
        const int status = game.Wait();
        EXPECT_TRUE(ExitedWith(status, 0))
            << (WIFSIGNALED(status) ? std::string("killed by ") + strsignal(WTERMSIG(status))
                                    : "status " + std::to_string(WEXITSTATUS(status)))
            << "\n"
            << ReadFile(scratch / "err.txt");
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite-wal"));
        EXPECT_FALSE(fs::exists(data / "prefs.sqlite-shm"));
        std::optional<std::string> record = SavedRecord(data);
        ASSERT_TRUE(record);
        auto json = Json::Parse(*record);
        ASSERT_TRUE(json && json->Find("level")) << *record;
        EXPECT_EQ(*json->Find("level"), Json::Int(0));
        EXPECT_NE(
            ReadFile(scratch / "err.txt").find(std::string(test.name) + ": saving and leaving"),
            std::string::npos);
    }
}

// Without --data-dir the bot plays from a new save in a folder of its own, says where, and
// removes it afterwards unless asked to keep it; the player's folder is never touched.
TEST(DataFolder, TheBotKeepsOffThePlayersFolder) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "--keep-data" : "removed afterwards");
        TempFolder scratch("bot");
        const fs::path home = scratch.path() / "home";
        const fs::path tmp = scratch.path() / "tmp";
        fs::create_directories(tmp);
        const std::string environment = "HOME='" + home.string() + "' XDG_DATA_HOME='" +
                                        (home / "share").string() + "' TMPDIR='" + tmp.string() +
                                        "' ";
        Finished bot = RunBinary(
            scratch, std::string("bot --levels 1 --seed 3") + (keep ? " --keep-data" : ""), "",
            environment);
        EXPECT_TRUE(ExitedWith(bot.status, 0)) << bot.out << bot.err;
        EXPECT_FALSE(fs::exists(home)) << "the bot wrote into the player's data folder";
        const std::string said = "bot: playing from a new save in ";
        const size_t at = bot.out.find(said + (tmp / "flasksort-bot-").string());
        ASSERT_NE(at, std::string::npos) << bot.out;
        const size_t start = at + said.size();
        const std::string folder = bot.out.substr(start, bot.out.find(' ', start) - start);
        EXPECT_NE(bot.out.find("bot: the saved record reads back: level 2"), std::string::npos)
            << bot.out;
        EXPECT_EQ(fs::exists(folder), keep) << folder;
        if (keep) {
            EXPECT_TRUE(fs::exists(fs::path(folder) / "prefs.sqlite"));
        }
    }
    // Stopped by Ctrl+C, it still removes its folder, and says it did not finish.
    TempFolder scratch("bot-stopped");
    const fs::path tmp = scratch.path() / "tmp";
    fs::create_directories(tmp);
    Game bot({"bot", "--levels", "1000", "--seed", "3"}, scratch / "err.txt",
             {"TMPDIR=" + tmp.string(), "XDG_DATA_HOME=" + (scratch.path() / "share").string()});
    ASSERT_NE(bot.ReadAnswer().find("bot: playing from a new save in"), std::string::npos);
    ASSERT_NE(bot.ReadAnswer().find("level 1: won"), std::string::npos);
    bot.Signal(SIGINT);
    std::string rest;
    for (std::string line; !(line = bot.ReadAnswer()).empty();) {
        rest += line;
    }
    EXPECT_TRUE(ExitedWith(bot.Wait(), 1)) << rest;
    EXPECT_NE(rest.find("bot: stopped after "), std::string::npos) << rest;
    EXPECT_TRUE(fs::is_empty(tmp));
    EXPECT_FALSE(fs::exists(scratch.path() / "share"));
}

// A folder the game cannot write says so, naming the folder, rather than "unable to open
// database file" or "disk I/O error"; the run fails before it plays. Tests run as root, whom
// permissions do not stop: the permission case runs as nobody, and a read-only mount and a full
// disk are made in a mount namespace of their own where the system allows one.
TEST(DataFolder, AReadOnlyFolderOrAFullDiskIsNamedAsSuch) {
    TempFolder scratch("readonly");
    const bool root = ::geteuid() == 0;
    {
        const fs::path data = scratch.path() / "locked";
        fs::create_directories(data);
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        const std::string asNobody =
            root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        if (root && std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0) {
            ADD_FAILURE() << "setpriv cannot run a command as nobody here";
        } else {
            // The shell opens the script and the output files before it becomes nobody.
            Finished run =
                RunBinary(scratch, "--headless --data-dir '" + data.string() + "' --script -",
                          "quit\n", asNobody);
            EXPECT_TRUE(ExitedWith(run.status, 1)) << run.err;
            EXPECT_NE(run.err.find("the folder " + data.string() + " is read-only"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
    if (std::system("unshare -m true 2>/dev/null") != 0) {
        GTEST_SKIP() << "no mount namespace here: the read-only mount and the full disk are "
                        "left untried";
    }
    const fs::path mount = scratch.path() / "mount";
    fs::create_directories(mount);
    const std::string tmpfs = "mount -t tmpfs -o size=64k tmpfs '" + mount.string() + "' && ";
    struct Case {
        const char* what;
        std::string prepare;
        std::string said;
    };
    for (const Case& test :
         {Case{"a read-only mount", "mount -o remount,ro '" + mount.string() + "' && ",
               "the folder " + mount.string() + " is read-only"},
          Case{"a full disk",
               "{ head -c 1M /dev/zero > '" + mount.string() + "/filler' 2>/dev/null; true; } && ",
               "the disk holding " + mount.string() + " is full"}}) {
        SCOPED_TRACE(test.what);
        // The binary runs inside the namespace, so the command goes through sh -c.
        std::ofstream(scratch / "script.txt") << "quit\n";
        const std::string inner =
            tmpfs + test.prepare + "'" FLASKSORT_BINARY "' --headless --data-dir '" +
            mount.string() + "' --script - < '" + (scratch / "script.txt") + "' > '" +
            (scratch / "out.txt") + "' 2> '" + (scratch / "err.txt") + "'";
        const int status = std::system(("unshare -m sh -c \"" + inner + "\"").c_str());
        const std::string err = ReadFile(scratch / "err.txt");
        EXPECT_TRUE(ExitedWith(status, 1)) << err;
        EXPECT_NE(err.find(test.said), std::string::npos) << err;
        EXPECT_EQ(ReadFile(scratch / "out.txt"), "");
    }
}

}  // namespace
