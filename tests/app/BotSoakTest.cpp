/*
 * Runs the built game binary through a shell pipe, lets its bot play thirty levels from an empty
 * data folder, and judges the run by its exit status and by two lines of its standard output.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace {

// Thirty levels from a new data folder, through every screen the bot meets, by the real binary.
TEST(BotSoakTest, ThirtyLevelsFromANewSaveWithoutAStuckState) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("flasksort-bot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::string command = std::string(FLASKSORT_BINARY) + " bot --levels 30 --seed 11 --data-dir " +
                          dir.string() + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    int status = ::pclose(pipe);
    fs::remove_all(dir);
    // WEXITSTATUS means something only after a normal exit, so a run that ended otherwise stops
    // the test here.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("level 30: won"), std::string::npos) << output;
    EXPECT_NE(output.find("bot: the saved record reads back: level 31"), std::string::npos)
        << output;
}

}  // namespace
