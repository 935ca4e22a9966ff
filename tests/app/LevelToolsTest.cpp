#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/LevelTools.hpp"

namespace {

namespace fs = std::filesystem;

// An assets folder of the test's own: the level files and catalogue it writes, nothing else.
class LevelToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        assets = fs::temp_directory_path() / ("flasksort-tools-" + std::string(test->name()) + "-" +
                                              std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets / "levels");
    }
    void TearDown() override { fs::remove_all(assets); }

    void Write(const std::string& file, const std::string& text) {
        std::ofstream(assets / file, std::ios::binary) << text;
    }
    std::string Read(const std::string& file) {
        std::ifstream in(assets / file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int Run(const std::string& tool) { return RunLevelTools({tool, "--assets", assets.string()}); }

    fs::path assets;
};

TEST_F(LevelToolsTest, FindRefusesANameThatIsNotUtf8AndKeepsTheOldCatalogue) {
    const std::string old = R"({"levels": ["Level 1"]})";
    Write("levels/catalogue.json", old);
    Write("levels/Level 1.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    Write("levels/Level 2\xff.json", R"({"puzzles": ["abab", "baba", ""]})");
    EXPECT_EQ(Run("find"), 1);
    EXPECT_EQ(Read("levels/catalogue.json"), old);

    fs::remove(assets / "levels" / "Level 2\xff.json");
    Write("levels/Level 2.json", R"({"puzzles": ["abab", "baba", ""]})");
    EXPECT_EQ(Run("find"), 0);
    EXPECT_NE(Read("levels/catalogue.json").find("\"Level 2\""), std::string::npos);
    EXPECT_FALSE(fs::exists(assets / "levels" / "catalogue.json.tmp"));
}

}  // namespace
