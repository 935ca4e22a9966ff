#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Format.hpp"
#include "engine/core/RegularFile.hpp"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("flasksort-files-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const char* name, size_t bytes) {
        std::ofstream(folder / name, std::ios::binary) << std::string(bytes, 'x');
        return folder / name;
    }
    fs::path folder;
};

// Only a regular file, followed through links, of at most the limit is read; a FIFO is refused
// without waiting for a writer, a device without reading a byte of it.
TEST_F(RegularFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
    constexpr size_t kLimit = 1000;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_symlink("/dev/urandom", folder / "random");
    fs::create_symlink(Write("exact", kLimit), folder / "link");
    Write("over", kLimit + 1);
    fs::create_directory(folder / "folder");
    struct Case {
        const char* name;
        const char* says;  // empty: read whole
    };
    const Case cases[] = {
        {"exact", ""},
        {"link", ""},
        {"fifo", "is not a regular file"},
        {"zero", "is not a regular file"},
        {"random", "is not a regular file"},
        {"folder", "is a folder"},
        {"over", "is 1001 bytes, more than the 1000 a file of its kind may be"},
        {"missing", "cannot read the file"},
    };
    for (const Case& c : cases) {
        std::string bytes = "old";
        std::string error;
        const bool read = engine::ReadRegularFile(folder / c.name, kLimit, bytes, error);
        EXPECT_EQ(read, *c.says == '\0') << c.name << ": " << error;
        if (read) {
            EXPECT_EQ(bytes, std::string(kLimit, 'x')) << c.name;
        } else {
            EXPECT_EQ(error.rfind(c.says, 0), 0u) << c.name << ": " << error;
            EXPECT_TRUE(bytes.empty()) << c.name;
        }
    }
}

TEST(QuoteInput, ShortTextIsQuotedWholeAndLongTextByItsStartAndLength) {
    EXPECT_EQ(engine::QuoteInput("abc"), "\"abc\"");
    EXPECT_EQ(engine::QuoteInput("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\"");
    // NOLINTNEXTLINE(bugprone-string-constructor): a hundred megabytes, on purpose
    const std::string huge(100000000, 'a');
    const std::string quoted = engine::QuoteInput(huge);
    EXPECT_EQ(quoted, "\"" + std::string(48, 'a') + "...\" (100000000 bytes)");
    // A cut never splits a character: "é" is two bytes, the 48th byte is its first.
    const std::string accents = std::string(47, 'a') + "\xc3\xa9" + "zz";
    EXPECT_EQ(engine::QuoteInput(accents), "\"" + std::string(47, 'a') + "...\" (51 bytes)");
}

}  // namespace
