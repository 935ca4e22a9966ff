/*
 * Checks how LevelCatalogue turns a levels folder into an ordered list of levels, and how it
 * refuses a folder that breaks a rule. The tests write small catalogues, level files and packs
 * into a private folder, or copy the shipped ones there, then load it and look at the levels or
 * the error text. The tables of bad input empty the folder for each case and search the error for
 * the pieces that name file, field and fault. Later tests compare loading whole with loading in
 * parts, and check which levels count as proven winnable.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/World.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "tests/game/GameTestSupport.hpp"

using gametest::NamesOf;

namespace {

// An assets folder of its own per test, removed afterwards.
class LevelCatalogueTest : public ::testing::Test {
protected:
    // The folder name joins the test's name and the process id, so tests run at once in separate
    // processes do not share files. Anything left under that name is removed first, because a
    // stray level file or pack could change what Load finds.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        assets =
            std::filesystem::temp_directory_path() /
            ("flasksort-levels-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "levels");
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // Replaces the whole file if it is there. The stream is a temporary that closes at the end of
    // the statement, so the text is written out before the caller goes on to Load. The levels
    // folder must exist, since opening a file makes no folders.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(assets / "levels" / file) << text;
    }

    std::filesystem::path assets;
    engine::World world;
};

}  // namespace

// The catalogue lists Level 2 twice with Level 1 between, so it is neither sorted nor free of
// repeats. Order and repeat must both survive: three entries in the config, but two assets, since
// both entries for Level 2 share one.
TEST_F(LevelCatalogueTest, LoadsTheLevelsInCatalogueOrder) {
    Write("catalogue.json", R"({"levels": ["Level 2", "Level 1", "Level 2"]})");
    Write("Level 1.json", R"({"puzzles": ["abca", "bcab", "cabc", "", ""]})");
    Write("Level 2.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(NamesOf(catalogue->config()),
              (std::vector<std::string>{"Level 2", "Level 1", "Level 2"}));
    EXPECT_EQ(catalogue->assets().size(), 2u);
    EXPECT_EQ(catalogue->config().Levels()[1]->Puzzles(),
              (std::vector<std::string>{"abca", "bcab", "cabc", "", ""}));
}

TEST_F(LevelCatalogueTest, RejectsBadFilesNamingTheFileAndField) {
    struct Case {
        const char* what;
        const char* catalogue;  // nullptr: no catalogue file at all
        const char* level;      // text of Level 1.json, nullptr: no such file
        int maxColors;
        std::vector<std::string> expected;  // pieces the one error line must hold
    };
    // A board that passes: a occurs 3 + 1 = 4 times, b 1 + 3 = 4 times, no flask holds more than
    // four, and the empty flask leaves room for a first move. The catalogue cases use it so that
    // the level file is not what fails.
    const char* good = R"({"puzzles": ["aaab", "bbba", ""]})";
    const char* one = R"({"levels": ["Level 1"]})";
    // An entry of the wrong type is named inside the quotes, as "puzzles[1]", while a flask that
    // breaks a ball rule is named as "puzzles"[0]. The bad boards keep to the other rules: in
    // "aaaa", "abbb", "b" colour a occurs 4 + 1 = 5 times while b has its 3 + 1 = 4. "abab",
    // "baba" has four of each, but both flasks are full, so no ball can move. "abca", "bcab",
    // "cabc" has four of each of three colours and fails only because its case allows 2.
    const Case cases[] = {
        {"no catalogue", nullptr, good, 12, {"catalogue.json", "cannot read"}},
        {"catalogue not JSON", "{\"levels\": [", good, 12, {"catalogue.json", "not valid JSON"}},
        {"levels missing",
         R"({"level": []})",
         good,
         12,
         {"catalogue.json", "\"levels\" is missing"}},
        {"levels not an array",
         R"({"levels": "Level 1"})",
         good,
         12,
         {"catalogue.json", "\"levels\" must be an array"}},
        {"entry not a string",
         R"({"levels": ["Level 1", 2]})",
         good,
         12,
         {"catalogue.json", "\"levels[1]\" must be a string"}},
        {"empty catalogue", R"({"levels": []})", good, 12, {"catalogue.json", "lists no levels"}},
        {"entry without file",
         R"({"levels": ["Level 1", "Level 9"]})",
         good,
         12,
         {"catalogue.json", "\"levels[1]\"", "\"Level 9\"", "no level file"}},
        {"entry outside the folder",
         R"({"levels": ["../Level 1"]})",
         good,
         12,
         {"catalogue.json", "\"levels[0]\"", "no level file"}},
        {"level not JSON", one, "puzzles", 12, {"Level 1.json", "not valid JSON"}},
        {"level not an object", one, R"(["aaaa"])", 12, {"Level 1.json", "must be an object"}},
        {"puzzles missing",
         one,
         R"({"puzzle": []})",
         12,
         {"Level 1.json", "\"puzzles\" is missing"}},
        {"puzzles not an array",
         one,
         R"({"puzzles": "aaaa"})",
         12,
         {"Level 1.json", "\"puzzles\" must be an array"}},
        {"flask not a string",
         one,
         R"({"puzzles": ["aaaa", 4]})",
         12,
         {"Level 1.json", "\"puzzles[1]\" must be a string"}},
        {"no flasks",
         one,
         R"({"puzzles": []})",
         12,
         {"Level 1.json", "\"puzzles\" holds no flasks"}},
        {"flask over four balls",
         one,
         R"({"puzzles": ["aaaab", "bbb", ""]})",
         12,
         {"Level 1.json", "\"puzzles\"[0]", "5 balls"}},
        {"colour five times",
         one,
         R"({"puzzles": ["aaaa", "abbb", "b", ""]})",
         12,
         {"Level 1.json", "\"puzzles\"", "'a' occurs 5 times"}},
        {"colour three times",
         one,
         R"({"puzzles": ["aaa", "bbbb", ""]})",
         12,
         {"Level 1.json", "'a' occurs 3 times"}},
        {"no move to make",
         one,
         R"({"puzzles": ["abab", "baba"]})",
         12,
         {"Level 1.json", "\"puzzles\"", "allows no first move"}},
        {"empty flasks only",
         one,
         R"({"puzzles": ["", "", ""]})",
         12,
         {"Level 1.json", "\"puzzles\"", "holds no balls"}},
        {"sorted from the start",
         one,
         R"({"puzzles": ["aaaa", "bbbb", ""]})",
         12,
         {"Level 1.json", "\"puzzles\"", "sorted already"}},
        {"more flasks than a board shows",
         one,
         R"({"puzzles": ["aaab", "bbba", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                         ""]})",
         12,
         {"Level 1.json", "\"puzzles\"", "17 flasks", "at most 16"}},
        {"more colours than skins",
         one,
         R"({"puzzles": ["abca", "bcab", "cabc", ""]})",
         2,
         {"Level 1.json", "\"puzzles\"", "3 colours", "offer 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder. Otherwise a file from the case before would stand
        // in for one that this case leaves out on purpose, where a null text means the file is not
        // written at all.
        std::filesystem::remove_all(assets / "levels");
        std::filesystem::create_directories(assets / "levels");
        if (c.catalogue) {
            Write("catalogue.json", c.catalogue);
        }
        if (c.level) {
            Write("Level 1.json", c.level);
        }
        std::string error;
        auto catalogue = LevelCatalogue::Load(assets, {.maxColors = c.maxColors}, error);
        EXPECT_FALSE(catalogue);
        // The message must stay on one line, whatever it quotes from the files.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        for (const std::string& piece : c.expected) {
            EXPECT_NE(error.find(piece), std::string::npos) << error << " lacks " << piece;
        }
    }
}

// With validatePuzzles off, a board that breaks the ball rules still loads, and the caller can run
// FindProblems on it. The flasks hold 5, 3 and 14 balls (c to p), which makes 2 + 14 = 16 colours.
TEST_F(LevelCatalogueTest, LeavesTheBallRulesToTheCallerWhenAsked) {
    Write("catalogue.json", R"({"levels": ["Level 1"]})");
    Write("Level 1.json", R"({"puzzles": ["aaaaa", "bbb", "cdefghijklmnop"]})");
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, {.validatePuzzles = false}, error);
    ASSERT_TRUE(catalogue) << error;
    const auto& puzzles = catalogue->config().Levels()[0]->Puzzles();
    // Against a limit of 12 colours three problems are expected, in this order: flask 0 with 5
    // balls, flask 2 with 14, and the 16 colours. With the last argument false, a occurring 5
    // times and b 3 times adds nothing to the list.
    auto problems = LevelCatalogue::FindProblems(puzzles, 12, false);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("\"puzzles\"[0]"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("\"puzzles\"[2]"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("16 colours"), std::string::npos) << problems[2];
}

// SaveCatalogue is given names and no boards, so the level files are written by hand for Load to
// find. "abab", "baba" is the board refused above for having no first move; the empty flask gives
// it one.
TEST_F(LevelCatalogueTest, SavedCatalogueLoadsBackInTheSameOrder) {
    Write("Level 1.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    Write("Level 10.json", R"({"puzzles": ["abab", "baba", ""]})");
    std::string error;
    ASSERT_TRUE(LevelCatalogue::SaveCatalogue(assets, {"Level 1", "Level 10"}, error)) << error;
    auto catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(NamesOf(catalogue->config()), (std::vector<std::string>{"Level 1", "Level 10"}));
}

// Both failures must leave the old file byte for byte as it was. Writing straight into
// catalogue.json would fail the second case, since nothing blocks that file itself.
TEST_F(LevelCatalogueTest, AFailedSaveLeavesTheOldCatalogueWhole) {
    const std::string old = R"({"levels": ["Level 1"]})";
    Write("catalogue.json", old);
    auto catalogueText = [&] {
        std::ifstream in(assets / "levels" / "catalogue.json");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* error;
    };
    // The bad byte is expected in escaped form, as \xFF. The first case must give the UTF-8
    // message although the blocking folder below is in place too, so the names are judged ahead of
    // the write. That folder holds a child, x, because filesystem::remove deletes an empty folder
    // but not a filled one.
    const Case cases[] = {
        {"a name that is not UTF-8", {"Level 1", "Level \xff"}, "\"Level \\xFF\" is not UTF-8"},
        {"the file cannot be written", {"Level 1", "Level 2"}, "cannot write"},
    };
    // Where the new catalogue is written first, a folder stands in the way.
    std::filesystem::create_directories(assets / "levels" / "catalogue.json.tmp" / "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(LevelCatalogue::SaveCatalogue(assets, c.names, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(catalogueText(), old);
    }
}

// Levels without a file of their own come from the packs the catalogue names, in catalogue order
// like any other; a saved pack and catalogue load back as they were.
TEST_F(LevelCatalogueTest, PackedLevelsLoadBesideLevelFilesInCatalogueOrder) {
    Write("Level 1.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    std::string error;
    // The pack holds Level 3 before Level 2, the reverse of the catalogue below. The config must
    // follow the catalogue, while ReadPack must give back the pack's own order, so Levels()[2] is
    // compared with packed[0].
    const std::vector<LevelCatalogue::PackedLevel> packed = {
        {"Level 3", {"abca", "bcab", "cabc", "", ""}},
        {"Level 2", {"abab", "baba", ""}},
    };
    ASSERT_TRUE(LevelCatalogue::SavePack(assets, "pack", packed, error)) << error;
    ASSERT_TRUE(
        LevelCatalogue::SaveCatalogue(assets, {"Level 1", "Level 2", "Level 3"}, {"pack"}, error))
        << error;
    auto catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(NamesOf(catalogue->config()),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    EXPECT_EQ(catalogue->config().Levels()[2]->Puzzles(), packed[0].second);
    EXPECT_EQ(LevelCatalogue::Packs(assets), (std::vector<std::string>{"pack"}));
    auto read = LevelCatalogue::ReadPack(assets, "pack", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, packed);
}

TEST_F(LevelCatalogueTest, RejectsBadPacksNamingThePackAndTheLevel) {
    struct Case {
        const char* what;
        const char* catalogue;
        const char* pack;  // text of pack.json, nullptr: no such file
        std::vector<std::string> expected;
    };
    // A level needs exactly one source, its own file or one pack: Level 3 in neither fails with
    // both places named, Level 1 in both fails, and naming one pack twice packs Level 2 twice. A
    // fault in a pack is reported under pack.json, but a bad pack name belongs to the catalogue
    // and is reported there. A missing pack fails the load even though Level 1, the only level
    // listed, has a file.
    const Case cases[] = {
        {"pack missing",
         R"({"levels": ["Level 1"], "packs": ["pack"]})",
         nullptr,
         {"pack.json", "cannot read"}},
        {"pack name outside the folder",
         R"({"levels": ["Level 1"], "packs": ["../pack"]})",
         R"({"levels": {}})",
         {"catalogue.json", "\"packs[0]\"", "not a plain name"}},
        {"levels not an object",
         R"({"levels": ["Level 1"], "packs": ["pack"]})",
         R"({"levels": ["Level 1"]})",
         {"pack.json", "\"levels\" must be an object"}},
        {"flask not a string",
         R"({"levels": ["Level 2"], "packs": ["pack"]})",
         R"({"levels": {"Level 2": ["aaab", 3]}})",
         {"pack.json", "levels.Level 2[1]", "must be a string"}},
        {"a bad level",
         R"({"levels": ["Level 2"], "packs": ["pack"]})",
         R"({"levels": {"Level 2": ["aaaab", "bbb", ""]}})",
         {"pack.json", "\"Level 2\"", "holds 5 balls"}},
        {"a level in neither",
         R"({"levels": ["Level 1", "Level 3"], "packs": ["pack"]})",
         R"({"levels": {"Level 2": ["aaab", "bbba", ""]}})",
         {"catalogue.json", "\"Level 3\"", "no level file", "in no pack"}},
        {"a level both packed and a file",
         R"({"levels": ["Level 1"], "packs": ["pack"]})",
         R"({"levels": {"Level 1": ["aaab", "bbba", ""]}})",
         {"pack.json", "\"Level 1\"", "also the level file"}},
        {"a level packed twice",
         R"({"levels": ["Level 2"], "packs": ["pack", "pack"]})",
         R"({"levels": {"Level 2": ["aaab", "bbba", ""]}})",
         {"pack.json", "\"Level 2\"", "packed twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(assets / "levels");
        std::filesystem::create_directories(assets / "levels");
        Write("catalogue.json", c.catalogue);
        Write("Level 1.json", R"({"puzzles": ["aaab", "bbba", ""]})");
        if (c.pack) {
            Write("pack.json", c.pack);
        }
        std::string error;
        EXPECT_FALSE(LevelCatalogue::Load(assets, error));
        for (const std::string& piece : c.expected) {
            EXPECT_NE(error.find(piece), std::string::npos) << piece << " in: " << error;
        }
    }
}

// The shipped levels come proven (the shipped levels' test proves them and holds their
// fingerprint); the same levels with one changed, an author's own catalogue, or a board written
// over a proven level later, are not, so their starts are searched as any other board.
TEST_F(LevelCatalogueTest, ServesOnlyTheShippedLevelsAsTheyWereProvenAsProven) {
    const std::filesystem::path shipped = std::string(FLASKSORT_SOURCE_DIR) + "/assets/levels";
    std::filesystem::copy(shipped, assets / "levels",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    auto proven = [&](const LevelCatalogue& catalogue) {
        size_t count = 0;
        for (const LevelConfig* level : catalogue.config().Levels()) {
            count += level->ProvenWinnable() ? 1u : 0u;
        }
        return count;
    };
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    // The untouched copy must be served as proven first, so that the zeros below come from the
    // changes and not from a proof that never matched.
    ASSERT_EQ(proven(*catalogue), LevelCatalogue::kShippedProof.count);

    // Proven is the board that was proven, not the level that held it.
    LevelConfig& second = *catalogue->config().Levels()[1];
    const Board kept = second.puzzles;
    // The ball counts still hold, a with 2 + 1 + 1 = 4 and b with 1 + 2 + 1 = 4. The board loses
    // its proof for being a different one, not for breaking a rule.
    second.puzzles = {"aab", "bba", "ba"};
    EXPECT_FALSE(second.ProvenWinnable());
    second.puzzles = kept;
    // Putting the same board back restores the answer, so ProvenWinnable has to go by the present
    // board and cannot be a flag that any change clears for good.
    EXPECT_TRUE(second.ProvenWinnable());

    // Two balls of one shipped level swapped: none is served proven.
    Write("Level 2.json", R"({"puzzles": ["aaa", "bb", "ccbb", "ac", "c"]})");
    // The assignment destroys the first catalogue, and `second` refers into it, so `second` must
    // not be used from here on.
    catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    // One changed board takes the proof from the whole set, not from Level 2 alone.
    EXPECT_EQ(proven(*catalogue), 0u);

    // A catalogue of two levels that reuses shipped names: a name alone must not earn the proof.
    std::filesystem::remove_all(assets / "levels");
    std::filesystem::create_directories(assets / "levels");
    Write("catalogue.json", R"({"levels": ["Level 1", "Level 2"]})");
    Write("Level 1.json", R"({"puzzles": ["abca", "bcab", "cabc", "", ""]})");
    Write("Level 2.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    catalogue = LevelCatalogue::Load(assets, error);
    ASSERT_TRUE(catalogue) << error;
    EXPECT_EQ(proven(*catalogue), 0u);
}

// The browser's start loads the catalogue a part at a time: the parts make the catalogue Load
// makes, the shipped levels taking several parts, and a level that breaks a rule in a late part
// fails that part with Load's message and leaves nothing to take.
TEST_F(LevelCatalogueTest, LoadsInPartsWhatItLoadsWhole) {
    const std::filesystem::path shipped = std::string(FLASKSORT_SOURCE_DIR) + "/assets";
    std::string error;
    auto whole = LevelCatalogue::Load(shipped, error);
    ASSERT_TRUE(whole) << error;
    LevelCatalogue::Loading loading(shipped, {});
    int parts = 0;
    while (!loading.done()) {
        ASSERT_TRUE(loading.Next(error)) << error;
        // Bounds the loop, so a loader that never reports done fails here instead of hanging the
        // test run.
        ASSERT_LT(++parts, 1000);
    }
    auto inParts = loading.Take();
    ASSERT_TRUE(inParts);
    const size_t levels = whole->config().Levels().size();
    // The division rounds down, so a last slice that is not full is not counted; two more parts
    // are expected besides the slices. A loader that did everything in one step would fail here.
    EXPECT_GE(static_cast<size_t>(parts), 2 + levels / LevelCatalogue::Loading::kLevelsPerPart);
    EXPECT_EQ(NamesOf(inParts->config()), NamesOf(whole->config()));
    for (size_t i = 0; i < levels; ++i) {
        const LevelConfig& a = *inParts->config().Levels()[i];
        const LevelConfig& b = *whole->config().Levels()[i];
        ASSERT_EQ(a.Puzzles(), b.Puzzles()) << a.name();
        ASSERT_EQ(a.ProvenWinnable(), b.ProvenWinnable()) << a.name();
    }

    // Level 400 of a copy breaks the flask rule, a slice past the first.
    std::filesystem::copy(shipped / "levels", assets / "levels",
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::vector<std::string> names = NamesOf(whole->config());
    // Index 399 is the 400th level. Listing a new name there, instead of editing the level's
    // board, lets one small file carry the fault wherever the shipped level is stored.
    names[399] = "Broken";
    std::vector<std::string> packs = LevelCatalogue::Packs(shipped);
    ASSERT_TRUE(LevelCatalogue::SaveCatalogue(assets, names, packs, error)) << error;
    Write("Broken.json", R"({"puzzles": ["aaaab", "bbb", ""]})");
    std::string wholeError;
    EXPECT_FALSE(LevelCatalogue::Load(assets, wholeError));
    LevelCatalogue::Loading broken(assets, {});
    std::string partError;
    int good = 0;
    // Next runs first in the condition, so `good` counts the parts that succeeded and left more to
    // do; the failing part ends the loop uncounted.
    while (broken.Next(partError) && !broken.done()) {
        ++good;
    }
    // A failed loader does not become done, so a caller that loops on done alone would not stop;
    // it has to look at what Next returns as well.
    EXPECT_FALSE(broken.done());
    EXPECT_GE(good, 3);
    EXPECT_EQ(partError, wholeError);
    EXPECT_NE(partError.find("Broken.json"), std::string::npos) << partError;
    // The failure is final: another Next fails again, and Take gives nothing instead of the levels
    // read so far.
    EXPECT_FALSE(broken.Next(partError));
    EXPECT_FALSE(broken.Take());
}

// A level's file is whatever stands under its name beside the catalogue, read from the folder's
// listing: a folder of that name is no file to read, and says so.
TEST_F(LevelCatalogueTest, AnythingUnderALevelsNameIsTakenForItsFile) {
    Write("catalogue.json", R"({"levels": ["Level 1", "Level 2"], "packs": ["pack"]})");
    Write("Level 1.json", R"({"puzzles": ["aaab", "bbba", ""]})");
    Write("pack.json", R"({"levels": {"Level 2": ["aaab", "bbba", ""]}})");
    std::string error;
    // Level 2 comes from the pack and has no file yet. This load must succeed, so that the failure
    // below can only come from the folder made in between.
    ASSERT_TRUE(LevelCatalogue::Load(assets, error)) << error;
    std::filesystem::create_directory(assets / "levels" / "Level 2.json");
    EXPECT_FALSE(LevelCatalogue::Load(assets, error));
    EXPECT_NE(error.find("Level 2.json"), std::string::npos) << error;
}
