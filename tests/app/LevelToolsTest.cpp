#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/tools/LevelTools.hpp"
#include "app/tools/LevelToolsReadings.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"

namespace {

namespace fs = std::filesystem;

// An assets folder of the test's own: the shipped content, but for the levels (only those the
// test writes) and the skins (a copy the test may change).
class LevelToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id together keep tests apart, even when several
        // processes run them at once.
        assets = fs::temp_directory_path() / ("flasksort-tools-" + std::string(test->name()) + "-" +
                                              std::to_string(::getpid()));
        fs::remove_all(assets);
        fs::create_directories(assets / "levels");
        const fs::path shipped = fs::path(FLASKSORT_SOURCE_DIR) / "assets";
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const fs::path name = entry.path().filename();
            // The skins must be a real copy: a write through a link would change the shipped file.
            if (name == "skins") {
                fs::copy(entry.path(), assets / name, fs::copy_options::recursive);
            } else if (name != "levels") {
                fs::create_symlink(entry.path(), assets / name);
            }
        }
    }
    // A catalogue of one level holding `puzzles`.
    void WriteOneLevel(const std::vector<std::string>& puzzles) {
        // Each string is a flask and each letter in it a ball of that colour; an empty string is
        // an empty flask.
        engine::Json list = engine::Json::Array();
        for (const std::string& flask : puzzles) {
            list.Push(engine::Json::String(flask));
        }
        engine::Json level = engine::Json::Object();
        level.Set("puzzles", std::move(list));
        Write("levels/Level 1.json", level.Dump());
        Write("levels/catalogue.json", R"({"levels": ["Level 1"]})");
    }
    // Standard error of a run of `levels TOOL`.
    int RunCapturingErrors(const std::string& tool, std::string& errors) {
        ::testing::internal::CaptureStderr();
        int status = Run(tool);
        // Googletest allows one capture of standard error at a time, so it is ended here before a
        // caller can begin another.
        errors = ::testing::internal::GetCapturedStderr();
        return status;
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped assets stay
    // whole.
    void TearDown() override { fs::remove_all(assets); }

    void Write(const std::string& file, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so a tool run next finds the
        // complete text. Binary mode keeps the bytes as given.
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
    // The byte 0xff never occurs in UTF-8, so this file name cannot stand in a JSON catalogue.
    Write("levels/Level 2\xff.json", R"({"puzzles": ["abab", "baba", ""]})");
    EXPECT_EQ(Run("find"), 1);
    // The refusal is for the whole run: the good Level 1 beside the bad name does not lead to a
    // partly rewritten catalogue.
    EXPECT_EQ(Read("levels/catalogue.json"), old);

    fs::remove(assets / "levels" / "Level 2\xff.json");
    Write("levels/Level 2.json", R"({"puzzles": ["abab", "baba", ""]})");
    EXPECT_EQ(Run("find"), 0);
    EXPECT_NE(Read("levels/catalogue.json").find("\"Level 2\""), std::string::npos);
    // After a successful run no temporary file may stay beside the catalogue.
    EXPECT_FALSE(fs::exists(assets / "levels" / "catalogue.json.tmp"));
}

TEST_F(LevelToolsTest, CheckProvesEachLevelCanBePlayedAndWon) {
    struct Case {
        const char* what;
        std::vector<std::string> puzzles;
        const char* error;  // a piece of the message; nullptr: the level passes
    };
    const std::vector<std::string> noBalls(10000, "");
    std::vector<std::string> seventeen;
    // Makes fifteen flasks of one colour each, aaaa to oooo. The last then becomes abcd so that
    // the level does not count as sorted already, and two empty flasks bring the number to 17.
    for (char colour = 'a'; colour < 'a' + 15; ++colour) {
        seventeen.push_back(std::string(4, colour));
    }
    seventeen.back() = "abcd";
    seventeen.insert(seventeen.end(), {"", ""});
    // The row that cannot be won holds four balls each of a, b and c and does allow a first move,
    // so neither a count of balls nor a look at the first move is enough to refuse it. In the row
    // before it both flasks are full, so no ball can go anywhere.
    const Case cases[] = {
        {"a level of the shipped kind", {"abca", "bcab", "cabc", "", ""}, nullptr},
        {"no move at all", {"abab", "baba"}, "allows no first move"},
        {"moves, but no way to win", {"abca", "bcbb", "acc", "a"}, "cannot be won"},
        {"empty flasks only", {"", ""}, "holds no balls"},
        {"ten thousand empty flasks", noBalls, "has 10000 flasks"},
        {"every flask complete", {"aaaa", "bbbb", ""}, "sorted already"},
        {"more flasks than the board shows", seventeen, "has 17 flasks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOneLevel(c.puzzles);
        std::string errors;
        int status = RunCapturingErrors("check", errors);
        if (!c.error) {
            EXPECT_EQ(status, 0) << errors;
            continue;
        }
        EXPECT_EQ(status, 1);
        // Whatever the reason, the message has to name the file and the field at fault.
        EXPECT_NE(errors.find("Level 1.json: \"puzzles\""), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
}

TEST_F(LevelToolsTest, CheckHoldsLevelsToTheColoursTheBallSkinsOffer) {
    // Nine colours, in nine filled flasks.
    WriteOneLevel({"abcd", "efgh", "iabc", "defg", "hiab", "cdef", "ghia", "bcde", "fghi", "", ""});
    std::string errors;
    ASSERT_EQ(RunCapturingErrors("check", errors), 0) << errors;

    // Every ball skin cut to eight colours: the game would refuse the level, and check says so.
    engine::Json skins = *engine::Json::Parse(Read("skins/skins.json"));
    engine::Json cut = engine::Json::Array();
    for (engine::Json skin : skins.Find("skins")->items()) {
        for (const char* list : {"colorVariants", "materialVariants", "colorNames"}) {
            if (const engine::Json* variants = skin.Find(list)) {
                engine::Json kept = engine::Json::Array();
                for (size_t i = 0; i < 8 && i < variants->items().size(); ++i) {
                    kept.Push(variants->items()[i]);
                }
                skin.Set(list, std::move(kept));
            }
        }
        cut.Push(std::move(skin));
    }
    skins.Set("skins", std::move(cut));
    Write("skins/skins.json", skins.Dump(2));
    EXPECT_EQ(RunCapturingErrors("check", errors), 1);
    EXPECT_NE(errors.find("uses 9 colours; the ball skins offer 8"), std::string::npos) << errors;
}

// generate keeps the levels a catalogue has and appends new ones to its pack; the same seed
// makes the same levels, a catalogue already as long as asked stays as it is, and the result
// passes check. stats measures every level.
TEST_F(LevelToolsTest, GenerateAppendsProvenLevelsThatStatsMeasure) {
    WriteOneLevel({"abca", "bcab", "cabc", "", ""});
    const std::string dir = assets.string();
    ASSERT_EQ(RunLevelTools({"generate", "--count", "9", "--seed", "3", "--out", dir}), 0);
    const std::string pack = Read("levels/pack.json");
    engine::Json catalogue = *engine::Json::Parse(Read("levels/catalogue.json"));
    const auto& names = catalogue.Find("levels")->items();
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0].AsString(), "Level 1");
    EXPECT_EQ(names[8].AsString(), "Level 9");
    EXPECT_EQ(catalogue.Find("packs")->items()[0].AsString(), "pack");
    std::string errors;
    EXPECT_EQ(RunCapturingErrors("check", errors), 0) << errors;
    EXPECT_NE(errors.find("The slowest proof: Level "), std::string::npos) << errors;

    // The pack taken away, find rebuilds the catalogue of the one level file; made again from
    // it with the same seed: the same pack, to the byte.
    fs::remove(assets / "levels" / "pack.json");
    ASSERT_EQ(Run("find"), 0);
    EXPECT_EQ(Read("levels/catalogue.json").find("pack"), std::string::npos);
    ASSERT_EQ(RunLevelTools({"generate", "--count", "9", "--seed", "3", "--out", dir}), 0);
    EXPECT_EQ(Read("levels/pack.json"), pack);
    ASSERT_EQ(RunLevelTools({"generate", "--count", "5", "--seed", "4", "--out", dir}), 0);
    EXPECT_EQ(Read("levels/pack.json"), pack);

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run("stats"), 0);
    const std::string csv = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(csv.rfind("level,name,kind,flasks,colours,empty,moves,states,", 0), 0u) << csv;
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 10) << csv;
    EXPECT_NE(csv.find("\n1,Level 1,full,5,3,2,"), std::string::npos) << csv;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunLevelTools({"readings", "--assets", dir, "--threads", "2"}), 0);
    const std::string table = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(table.rfind("9 levels (0 without a proven solution", 0), 0u) << table;
    EXPECT_NE(table.find("| ours before-moves legal budget:20k 2w<=n |"), std::string::npos)
        << table;
    EXPECT_EQ(RunLevelTools({"stats", "--threads", "0"}), 2);

    EXPECT_EQ(RunLevelTools({"generate", "--count", "9", "--seed", "3"}), 2) << "no --out";
    EXPECT_EQ(RunLevelTools({"generate", "--count", "0", "--out", dir}), 2);
}

// Which legal moves each reading counts as a choice: a move into either of two empty flasks, or
// out of either of two flasks alike, is one choice once boards are told apart; a ball of a
// one-colour flask (a completed one too) moved into an empty one is a shuffle.
TEST(TrapReadings, CountsTheChoicesEachReadingSees) {
    using TrapReadings::Choices;
    struct Case {
        Board board;
        size_t legal, distinct, noShuffle;
    };
    for (const Case& c : std::vector<Case>{
             // 'b' onto either empty flask, and 'a' onto either: 4 moves, 2 boards, no shuffle.
             {{"ab", "ba", "", ""}, 4, 2, 2},
             // The two 'aa' flasks are alike: 'a' onto the other, or into the empty flask, and
             // 'b' off its completed flask into the empty one.
             {{"aa", "aa", "bbbb", ""}, 5, 3, 1},
             {{"aaaa", "bb", "bb", ""}, 5, 3, 1},
             // Four boards; 'a' off the completed flask into the empty one is the shuffle.
             {{"aaaa", "ab", "bba", ""}, 4, 4, 3},
         }) {
        SCOPED_TRACE(::testing::PrintToString(c.board));
        EXPECT_EQ(TrapReadings::ChoicesOf(c.board, Choices::Legal).size(), c.legal);
        EXPECT_EQ(TrapReadings::ChoicesOf(c.board, Choices::Distinct).size(), c.distinct);
        EXPECT_EQ(TrapReadings::ChoicesOf(c.board, Choices::NoShuffle).size(), c.noShuffle);
    }
}

}  // namespace
