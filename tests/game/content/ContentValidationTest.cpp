/*
 * Breaks a temporary copy of the shipped assets in one way at a time and checks the message that
 * GameAssets::Load or GameScene::Register gives for it. An Edit maps a file's old text to its new
 * one; the fixture's Apply writes the result into the copy, and Reset restores the copy between
 * the cases of a loop. Expected places such as "skins[8].sprite" are looked up in the shipped JSON
 * by PathOf. Scene values are checked at registering, so those tests load the content first and
 * pass it on. The last two tests load the content in parts, and with sounds that arrive
 * afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/configs/VisualsConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/scene/GameScene.hpp"

namespace {

using Edit = std::function<std::string(const std::string&)>;

// Replaces every occurrence; the case fails loudly if the text it means to break is not there.
Edit Replace(std::string from, std::string to) {
    // Both texts are captured by value, since the returned edit outlives this call. `from` must
    // not be empty: an empty text is found at any position, and the loop below would not end.
    return [from, to](const std::string& text) {
        EXPECT_NE(text.find(from), std::string::npos) << "the shipped file has no " << from;
        std::string result = text;
        // The search goes on after the text just put in, not inside it. The case that adds a
        // "sprite" member to the Plane skin has a `to` that begins with `from`; searching again
        // from `at` would find it forever.
        for (size_t at = result.find(from); at != std::string::npos;
             at = result.find(from, at + to.size())) {
            result.replace(at, from.size(), to);
        }
        return result;
    };
}

// Since the old text is ignored, this edit can also create a file: Apply hands an empty text for
// one that is not there, as for place_click.wav next to the shipped place_click.ogg.
Edit Whole(std::string text) {
    return [text](const std::string&) { return text; };
}

// Keeps the first `count` variants of the skin named `name`, and as many of its colour names.
Edit TrimVariants(std::string name, size_t count) {
    // `count` must not be above the number of variants the skin has, because the loops index the
    // items up to it without a check of their own.
    return [name, count](const std::string& text) {
        engine::Json root = *engine::Json::Parse(text);
        engine::Json skins = engine::Json::Array();
        bool found = false;
        // The skin is a copy on purpose: it is changed here and pushed into a new array, which
        // replaces the old one under "skins" once the loop is done. Other skins pass through in
        // their old order, so their indices in messages stay the same.
        for (engine::Json skin : root.Find("skins")->items()) {
            if (skin.Find("name")->AsString() == name) {
                found = true;
                engine::Json variants = engine::Json::Array();
                for (size_t v = 0; v < count; ++v) {
                    variants.Push(skin.Find("colorVariants")->items()[v]);
                }
                skin.Set("colorVariants", variants);
                // The names are cut along with the variants, or the loader could complain that the
                // two counts differ instead of that the colours are too few. A skin without names
                // is left without them.
                if (const engine::Json* names = skin.Find("colorNames")) {
                    engine::Json kept = engine::Json::Array();
                    for (size_t v = 0; v < count; ++v) {
                        kept.Push(names->items()[v]);
                    }
                    skin.Set("colorNames", kept);
                }
            }
            skins.Push(skin);
        }
        EXPECT_TRUE(found) << "the shipped file has no skin " << name;
        root.Set("skins", skins);
        return root.Dump(2);
    };
}

Edit DropSkinsOf(std::string type) {
    // Nothing here checks that a skin was dropped. If none had the type, the content would load
    // and the case would fail on its expected refusal.
    return [type](const std::string& text) {
        engine::Json root = *engine::Json::Parse(text);
        engine::Json skins = engine::Json::Array();
        for (const engine::Json& skin : root.Find("skins")->items()) {
            if (skin.Find("skinType")->AsString() != type) {
                skins.Push(skin);
            }
        }
        root.Set("skins", skins);
        return root.Dump(2);
    };
}

// A WAV header declaring 8-bit samples, as an older editor might export.
std::string EightBitWav() {
    const unsigned char bytes[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                   'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                   0x22, 0x56, 0,   0,   0x22, 0x56, 0, 0, 1,   0,   8,   0,
                                   'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 128, 128, 128};
    // The length is given explicitly because the bytes contain zeros; built as a C string, the
    // text would end at the first of them.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

// An array holding an array holding ... `depth` deep.
std::string Nested(size_t depth) {
    // Nested(2) gives "[[]]", which is well-formed JSON, so the depth is the one thing a parser
    // can refuse in it.
    return std::string(depth, '[') + std::string(depth, ']');
}

// A file that cannot be opened gives an empty text, not an error of its own. In ShippedJson that
// shows up as a failed parse.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    return read.str();
}

// A shipped file's JSON, as an edit leaves it when one is given.
engine::Json ShippedJson(const std::string& file, const Edit& edit = nullptr) {
    // Read from the source folder and not from the test's copy, so the places found do not depend
    // on what a case has done to the copy.
    std::string text = ReadText(std::filesystem::path(FLASKSORT_SOURCE_DIR) / "assets" / file);
    std::optional<engine::Json> root = engine::Json::Parse(edit ? edit(text) : text);
    EXPECT_TRUE(root) << file;
    // After a failed parse an empty object goes back, so the caller's PathOf reports a missing
    // value and the test runs on, where dereferencing the empty optional would be undefined.
    return root ? *root : engine::Json::Object();
}

// PathOf's walk: `member` is the name a value stands under (an array's items stand under the
// array's); `skip` counts down the places passed over.
std::optional<std::string> FindPath(const engine::Json& value, const std::string& path,
                                    const std::string& member, const std::string& key,
                                    const std::string& wanted, size_t& skip) {
    if (value.IsString()) {
        // `skip` is shared by reference through the whole walk and goes down only where both key
        // and value match, because && stops earlier otherwise. With skip 1, the first match sees 1
        // and leaves 0, and the second sees 0 and is returned. The wrap below zero at that point
        // does no harm, as the search ends there.
        if (member == key && value.AsString() == wanted && skip-- == 0) {
            return path;
        }
    } else if (value.IsArray()) {
        // Items keep the array's own member name, so a clip in a list is found under the key
        // "clips" while its path ends in an index, as in "variants[0].clips[1]".
        for (size_t i = 0; i < value.items().size(); ++i) {
            std::string item = path + "[" + std::to_string(i) + "]";
            if (auto found = FindPath(value.items()[i], item, member, key, wanted, skip)) {
                return found;
            }
        }
    } else if (value.IsObject()) {
        for (const auto& [name, child] : value.members()) {
            // Members of the root get no leading dot, since the path is still empty there.
            std::string inner = path.empty() ? name : path + "." + name;
            if (auto found = FindPath(child, inner, name, key, wanted, skip)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

// Where the string `value` stands as the member `key` (or an item of the array `key`), as the
// loader's messages name it ("skins[8].sprite"); the `skip`+1st such place in file order. The
// messages' places are found by what the content holds, so that content reordered or added to
// moves them along and breaks no case.
std::string PathOf(const engine::Json& root, const std::string& key, const std::string& value,
                   size_t skip = 0) {
    std::optional<std::string> path = FindPath(root, "", "", key, value, skip);
    EXPECT_TRUE(path) << "no " << key << " " << value;
    // The quotes are part of what is searched for: the loader quotes its paths, and the closing
    // quote keeps "skins[8].sprite" from matching a longer path that starts the same way. A value
    // that is not found gives "?", so the case fails with a readable message.
    return "\"" + path.value_or("?") + "\"";
}

// The item holding the member a path ends in: "skins[4].mainMaterial" gives "skins[4]".
std::string Holder(const std::string& quotedPath) {
    // Cutting at the last dot takes the closing quote away too, so it is put back. The path must
    // contain a dot: without one, rfind gives npos, the whole text is kept and a second quote is
    // added.
    return quotedPath.substr(0, quotedPath.rfind('.')) + "\"";
}

// The member `member` of the item holding a path's last member.
std::string Beside(const std::string& quotedPath, const std::string& member) {
    // Used where the loader complains about a neighbour of the value that is easy to find: the
    // path "skins[4].name" with "colorVariants" gives "skins[4].colorVariants".
    return quotedPath.substr(0, quotedPath.rfind('.')) + "." + member + "\"";
}

struct FileEdit {
    const char* file;  // relative to the assets folder
    Edit edit;         // null: the file is removed
};

// A copy of the shipped assets per test, so that each case breaks exactly one thing.
class ContentValidationTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process reuse the same folder, one after another.
    void SetUp() override {
        assets = std::filesystem::temp_directory_path() /
                 ("flasksort-content-" + std::to_string(::getpid()));
        Reset();
    }
    void TearDown() override { std::filesystem::remove_all(assets); }

    // The old copy has to go first: a file added by an earlier case, such as place_click.wav,
    // would stay behind, and copying onto files that exist is an error without an overwrite
    // option.
    void Reset() {
        std::filesystem::remove_all(assets);
        std::filesystem::copy(std::string(FLASKSORT_SOURCE_DIR) + "/assets", assets,
                              std::filesystem::copy_options::recursive);
    }

    void Apply(const FileEdit& change) {
        const auto file = assets / change.file;
        if (!change.edit) {
            std::filesystem::remove(file);
            return;
        }
        // The text must be read before the stream below is opened, because opening it with trunc
        // empties the file. The stream is a temporary that closes at the end of its statement, so
        // the new text is on disk when Apply returns.
        std::string text;
        if (std::filesystem::exists(file)) {
            text = ReadText(file);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << change.edit(text);
    }

    std::filesystem::path assets;
    // Handed to GameScene::Register, in these tests always with a scene that it must refuse.
    engine::World world;
};

}  // namespace

// The ground the other cases stand on: if the unchanged copy did not load, a refusal would prove
// nothing about an edit. It also fixes that a successful load leaves the error text empty.
TEST_F(ContentValidationTest, TheUntouchedCopyLoads) {
    std::string error;
    EXPECT_TRUE(GameAssets::Load(assets.string(), error)) << error;
    EXPECT_EQ(error, "");
}

// A screen reader tells the balls by these names: every colour of every shipped ball skin has
// one, and no two of a skin are alike.
TEST_F(ContentValidationTest, EveryShippedBallSkinNamesEachOfItsColours) {
    std::string error;
    auto loaded = GameAssets::Load(assets.string(), error);
    ASSERT_TRUE(loaded) << error;
    int ballSkins = 0;
    for (const VisualsConfig* skin : loaded->skins()->Skins()) {
        if (skin->SkinType() != VisualType::Ball) {
            continue;
        }
        ++ballSkins;
        // Only the number of names is compared here. That a repeated or empty name is refused by
        // the load itself is shown by two cases of the next test.
        EXPECT_EQ(static_cast<int>(skin->colorNames.size()), skin->VariantCount()) << skin->name();
    }
    // Without this the test would pass when the loop met no ball skin at all.
    EXPECT_GT(ballSkins, 0);
}

TEST_F(ContentValidationTest, EachBrokenInputGivesOneMessageNamingFileAndField) {
    struct Case {
        const char* what;
        // Applied in order to one fresh copy. The 8-bit clip needs two: with the .ogg still there,
        // the load would report a clip in two files before the bit depth could matter.
        std::vector<FileEdit> edits;
        std::vector<std::string> expected;  // pieces of the one message, the file first
    };
    // Paths are looked up by the old value in the unedited files. Replace changes a value but not
    // its place, so the path also holds for the broken copy. Where a value stands in several
    // places, the first in file order is the one the message must name.
    const engine::Json skins = ShippedJson("skins/skins.json");
    const engine::Json sprites = ShippedJson("skins/sprites.json");
    const engine::Json materials = ShippedJson("materials/materials.json");
    const engine::Json sounds = ShippedJson("sounds/sounds.json");
    // Kept as a variable because it is used twice: to break the copy, and to find the place of the
    // repeat. The second "classic" exists only after the edit, so PathOf searches the edited JSON
    // with a skip of 1.
    const Edit candyAsClassic = Replace("\"name\": \"candy\"", "\"name\": \"classic\"");
    const Edit levelAsPlace =
        Replace("\"actionType\": \"CompleteLevel\"", "\"actionType\": \"PlacePuzzle\"");
    // Two cases cut the same skin to reach different checks. With 5 variants "candy" is under the
    // minimum of 7 and the skins file is blamed. With 11 it passes that minimum but falls short of
    // a level that uses 12 colours, so the message points at "puzzles", and the expected file is
    // just ".json: " as the level is not fixed here. Indices in the colour name cases count from
    // 0: in yellow, blue, blue, name 2 repeats colour 1.
    const Case cases[] = {
        {"skins not JSON",
         {{"skins/skins.json", Whole("{\"skins\": [")}},
         {"skins/skins.json: ", "not valid JSON"}},
        {"materials file empty",
         {{"materials/materials.json", Whole("")}},
         {"materials/materials.json: ", "not valid JSON"}},
        {"coins file missing",
         {{"config/coins.json", nullptr}},
         {"config/coins.json: ", "cannot read"}},
        {"unknown skin material",
         {{"skins/skins.json", Replace("\"ballMatte\"", "\"ballSatin\"")}},
         {"skins/skins.json: ", PathOf(skins, "mainMaterial", "ballMatte"), "\"ballSatin\""}},
        {"unknown variant material",
         {{"skins/skins.json", Replace("\"metal_ruby\"", "\"metal_rubyy\"")}},
         {"skins/skins.json: ", PathOf(skins, "material", "metal_ruby"), "\"metal_rubyy\""}},
        {"unknown sprite",
         {{"skins/skins.json", Replace("\"bg_night\"", "\"bg_nite\"")}},
         {"skins/skins.json: ", PathOf(skins, "sprite", "bg_night"), "no sprite \"bg_nite\""}},
        {"no background skin",
         {{"skins/skins.json", DropSkinsOf("Background")}},
         {"skins/skins.json: ", "\"skins\"", "no Background skin"}},
        {"duplicate skin id",
         {{"skins/skins.json", candyAsClassic}},
         {"skins/skins.json: ",
          PathOf(ShippedJson("skins/skins.json", candyAsClassic), "name", "classic", 1),
          "repeats skin id \"classic\""}},
        {"unknown skin type",
         {{"skins/skins.json", Replace("\"Plane\"", "\"Floor\"")}},
         {"skins/skins.json: ", PathOf(skins, "skinType", "Plane"), "\"Floor\""}},
        {"field the type does not use",
         {{"skins/skins.json",
           Replace("\"skinType\": \"Plane\", \"mainMaterial\": \"planeWood\"",
                   "\"skinType\": \"Plane\", \"mainMaterial\": \"planeWood\", \"sprite\": \"x\"")}},
         {"skins/skins.json: ", Holder(PathOf(skins, "mainMaterial", "planeWood")),
          "unknown member \"sprite\""}},
        {"unknown sprite shape",
         {{"skins/sprites.json", Replace("\"shape\": \"gift\"", "\"shape\": \"parcel\"")}},
         {"skins/sprites.json: ", PathOf(sprites, "shape", "gift"), "\"parcel\""}},
        {"a sprite the screens draw is missing",
         {{"skins/sprites.json", Replace("\"name\": \"coin\"", "\"name\": \"penny\"")}},
         {"skins/sprites.json: ", "\"sprites\"", "no sprite \"coin\""}},
        {"bad colour",
         {{"skins/skins.json", Replace("\"ballColor\": \"#FFBF00\"", "\"ballColor\": \"FFBF00\"")}},
         {"skins/skins.json: ", PathOf(skins, "ballColor", "#FFBF00"), "not a colour"}},
        {"ball skin under the colouring minimum",
         {{"skins/skins.json", TrimVariants("candy", 5)}},
         {"skins/skins.json: ", Beside(PathOf(skins, "name", "candy"), "colorVariants"),
          "has 5 colours", "at least 7"}},
        {"a colour name too few",
         {{"skins/skins.json",
           Replace("\"colorNames\": [\"yellow\", \"blue\", ", "\"colorNames\": [\"blue\", ")}},
         {"skins/skins.json: ", "colorNames\"", "names 13 colours of the skin's 14"}},
        {"a colour name given twice",
         {{"skins/skins.json", Replace("\"colorNames\": [\"yellow\", \"blue\", \"red\"",
                                       "\"colorNames\": [\"yellow\", \"blue\", \"blue\"")}},
         {"skins/skins.json: ", "colorNames[2]\"", "repeats \"blue\", the name of colour 1"}},
        {"an empty colour name",
         {{"skins/skins.json", Replace("\"colorNames\": [\"yellow\"", "\"colorNames\": [\"\"")}},
         {"skins/skins.json: ", "colorNames[0]\"", "not a colour's name"}},
        {"ball skin under the largest level's colours",
         {{"skins/skins.json", TrimVariants("candy", 11)}},
         {".json: ", "\"puzzles\"", "uses 12 colours", "skins offer 11"}},
        {"unknown shader",
         {{"materials/materials.json", Replace("\"shader\": \"glass\"", "\"shader\": \"glas\"")}},
         {"materials/materials.json: ", PathOf(materials, "shader", "glass"), "\"glas\""}},
        {"glass without reflection",
         {{"materials/materials.json", Replace("\"_Reflection\": 0.35, ", "")}},
         {"materials/materials.json: ", Holder(PathOf(materials, "shader", "glass")),
          "\"_Reflection\""}},
        {"unknown easing",
         {{"config/moving.json", Replace("\"OutCubic\"", "\"OutCubik\"")}},
         {"config/moving.json: ", "\"popEase\"", "no easing \"OutCubik\""}},
        {"misspelt timing",
         {{"config/moving.json", Replace("\"moveTime\"", "\"moveTme\"")}},
         {"config/moving.json: ", "unknown member \"moveTme\""}},
        {"elasticity out of range",
         {{"config/moving.json", Replace("\"elasticity\": 0.5", "\"elasticity\": 2")}},
         {"config/moving.json: ", "\"elasticity\"", "from 0 to 1"}},
        {"empty coin range",
         {{"config/coins.json", Replace("\"y\": 41", "\"y\": 20")}},
         {"config/coins.json: ", "\"minmaxCurrency\"", "greater than x"}},
        {"no confetti pool",
         {{"config/pools.json", Replace("\"Confetti\"", "\"Sparkles\"")}},
         {"config/pools.json: ", "\"pools\"", "\"Confetti\""}},
        {"action type without clips",
         {{"sounds/sounds.json", Replace("[\"complete_chime_1\", \"complete_chime_2\"]", "[]")}},
         {"sounds/sounds.json: ", Beside(PathOf(sounds, "actionType", "CompletePuzzle"), "clips"),
          "at least 1"}},
        {"action type given twice",
         {{"sounds/sounds.json", levelAsPlace}},
         {"sounds/sounds.json: ",
          PathOf(ShippedJson("sounds/sounds.json", levelAsPlace), "actionType", "PlacePuzzle", 1),
          "repeats action type"}},
        {"clip without a file",
         {{"sounds/sounds.json", Replace("\"place_click\"", "\"place_clack\"")}},
         {"sounds/sounds.json: ", PathOf(sounds, "clips", "place_click"), "\"place_clack.ogg\""}},
        {"clip in two files",
         {{"sounds/place_click.wav", Whole(EightBitWav())}},
         {"sounds/sounds.json: ", PathOf(sounds, "clips", "place_click"), "both", "keep one"}},
        {"clip that is not Ogg Vorbis",
         {{"sounds/place_click.ogg", Whole(EightBitWav())}},
         {"sounds/place_click.ogg: ", "not an Ogg file"}},
        {"a level nested far too deep",
         {{"levels/Level 1.json", Whole(Nested(20000))}},
         {"levels/Level 1.json: ", "nested deeper than 64"}},
        {"8-bit clip",
         {{"sounds/place_click.ogg", nullptr}, {"sounds/place_click.wav", Whole(EightBitWav())}},
         {"sounds/place_click.wav: ", "8-bit", "16-bit PCM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, or the breaks would pile up and a later case could get the
        // message of an earlier one.
        Reset();
        for (const FileEdit& edit : c.edits) {
            Apply(edit);
        }
        std::string error;
        EXPECT_FALSE(GameAssets::Load(assets.string(), error));
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // A search backwards from position 0 can match only at the very start, so this is a test
        // for a prefix: the message has to open with the path of the assets folder.
        EXPECT_EQ(error.rfind(assets.string() + "/", 0), 0u) << error;
        // Pieces are looked for separately, anywhere in the message; their order is not checked.
        for (const std::string& piece : c.expected) {
            EXPECT_NE(error.find(piece), std::string::npos) << "missing " << piece << " in\n"
                                                            << error;
        }
    }
}

TEST_F(ContentValidationTest, SceneValuesNestedFarTooDeepAreOneMessage) {
    // Only the number is replaced, so scene.json stays well-formed and its depth is the sole
    // reason to refuse it.
    Apply({"scene.json", Replace("\"maxQueue\": 4", "\"maxQueue\": " + Nested(20000))});
    std::string error;
    auto loaded = GameAssets::Load(assets.string(), error);
    // The content loads although scene.json is already broken, which shows that Load does not
    // judge that file; Register does.
    ASSERT_TRUE(loaded) << error;
    EXPECT_FALSE(GameScene::Register(world, *loaded, error));
    EXPECT_EQ(error.rfind((assets / "scene.json").string() + ": not valid JSON", 0), 0u) << error;
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
}

TEST_F(ContentValidationTest, NamesTheMissingActionType) {
    // The groups left name clips that exist in the shipped sounds, so a missing clip cannot be
    // what is reported in place of the missing group.
    Apply({"sounds/sounds.json",
           Whole(R"({"variants": [{"actionType": "PlacePuzzle", "clips": ["place_pop_1"]},
                                  {"actionType": "CompleteLevel", "clips": ["level_arpeggio_1"]}]})")});
    std::string error;
    EXPECT_FALSE(GameAssets::Load(assets.string(), error));
    EXPECT_NE(error.find("sounds.json: \"variants\" has no group for \"CompletePuzzle\""),
              std::string::npos)
        << error;
}

// An asset that is a FIFO, a link to a device or far too large is refused, naming the file and
// what is wrong, before a byte of it is read; and however long a value, the message quotes only
// its start.
TEST_F(ContentValidationTest, FilesThatAreNotFilesAreRefusedNamingTheFile) {
    // Reading the wrong kind of file would hang the test, not fail it: opening a FIFO for reading
    // waits for a writer, and /dev/zero and /dev/urandom have no end.
    struct Case {
        const char* file;
        std::function<void(const std::filesystem::path&)> make;
        std::string says;
    };
    auto link = [](const char* target) {
        return [target](const std::filesystem::path& file) {
            std::filesystem::create_symlink(target, file);
        };
    };
    // An ASSERT inside one of these lambdas leaves only the lambda, and the test goes on to its
    // checks.
    const Case cases[] = {
        {"levels/Level 1.json",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file"},
        {"skins/skins.json", link("/dev/zero"), "is not a regular file"},
        {"levels/pack.json", link("/dev/urandom"), "is not a regular file"},
        {"sounds/place_click.ogg", link("/dev/urandom"), "is not a regular file"},
        {"levels/Level 2.json",
         [](const std::filesystem::path& file) {
             // 9 << 20 is 9437184 letters, and the 14 characters before and 3 after them make the
             // 9437201 bytes of the message, above the limit of 8388608 (8 << 20).
             std::ofstream(file) << "{\"puzzles\": [\"" << std::string(9 << 20, 'a') << "\"]}";
         },
         "is 9437201 bytes, more than the 8388608 a file of its kind may be"},
        {"levels/Level 3.json",
         [](const std::filesystem::path& file) {
             // 4 << 20 is 4194304 letters, under the size limit, so this file is read and parsed.
             // The refusal then concerns the string itself, of which the message quotes 48
             // characters and gives the full length.
             std::ofstream(file) << "{\"puzzles\": [\"" << std::string(4 << 20, 'a') << "\"]}";
         },
         "\"" + std::string(48, 'a') + "...\" (4194304 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Reset();
        // The shipped file must be out of the way, since both mkfifo and create_symlink fail on a
        // name that exists.
        std::filesystem::remove(assets / c.file);
        c.make(assets / c.file);
        std::string error;
        EXPECT_FALSE(GameAssets::Load(assets.string(), error));
        // The output is cut to 300 characters so that a message quoting megabytes would not flood
        // the log.
        EXPECT_EQ(error.rfind((assets / c.file).string() + ": ", 0), 0u) << error.substr(0, 300);
        EXPECT_NE(error.find(c.says), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 400u);
    }
}

namespace {

// Where one number of scene.json lies: its section, its field and, inside lists, the item's
// indices.
struct SceneNumber {
    std::string section;
    std::string field;
    std::vector<size_t> items;
    // Whether the shipped value is written as an integer; it decides the form of the huge values
    // tried for it. Numbers named by hand further on leave it false, as their texts are given
    // directly.
    bool whole = false;
    // Written as the loader's messages name it, such as "FlaskPlacingSystem.placeRanges[1][1]".
    std::string Path() const {
        std::string path = section + "." + field;
        for (size_t item : items) {
            path += "[" + std::to_string(item) + "]";
        }
        return path;
    }
};

// `at` is taken by value so that each branch extends its own copy of the indices. A field holding
// [[1, 2], [3, 4]] gives the indices {0,0}, {0,1}, {1,0} and {1,1}. Values that are neither
// numbers nor arrays are passed over.
void CollectNumbers(const engine::Json& value, SceneNumber at, std::vector<SceneNumber>& out) {
    if (value.IsNumber()) {
        at.whole = value.IsInt();
        out.push_back(at);
    } else if (value.IsArray()) {
        for (size_t i = 0; i < value.items().size(); ++i) {
            SceneNumber item = at;
            item.items.push_back(i);
            CollectNumbers(value.items()[i], item, out);
        }
    }
}

// The shipped scene with one number written as `text`.
Edit SetNumber(const SceneNumber& number, std::string text) {
    return [number, text](const std::string& scene) {
        engine::Json root = *engine::Json::Parse(scene);
        engine::Json section = *root.Find(number.section);
        // A std::function, because the lambda has to call itself. It captures by reference, which
        // holds as long as it is used only within this call.
        const std::function<engine::Json(const engine::Json&, size_t)> replaced =
            [&](const engine::Json& value, size_t depth) {
                // A plain field has no indices, so its value is replaced at depth 0. For a list
                // the array is rebuilt at each level, and only the item on the path is entered;
                // the rest are copied as they are.
                if (depth == number.items.size()) {
                    return engine::Json::String("@number@");
                }
                engine::Json items = engine::Json::Array();
                for (size_t i = 0; i < value.items().size(); ++i) {
                    items.Push(i == number.items[depth] ? replaced(value.items()[i], depth + 1)
                                                        : value.items()[i]);
                }
                return items;
            };
        section.Set(number.field, replaced(*section.Find(number.field), 0));
        root.Set(number.section, section);
        std::string edited = root.Dump(2);
        // The marker is swapped for the raw text after dumping, so "-0.0" or "1e-320" stands in
        // the file exactly as spelt, whatever form Dump gives to numbers. 10 is the length of the
        // marker with its two quotes. The marker must be in the dump, as replace throws when given
        // npos.
        edited.replace(edited.find("\"@number@\""), 10, text);
        return edited;
    };
}

}  // namespace

// Every number in scene.json has a range: far too large or too small a value of any of them is
// refused when the scene is registered, the message naming the file and the field; and the sizes
// the board is drawn with refuse 0, -0 and subnormals, which would divide by nothing on the
// first frame.
TEST_F(ContentValidationTest, EveryNumberOfTheSceneHasARangeAndABadOneNamesItsField) {
    // Read once, before the loop below starts overwriting the file. Every case edits this text and
    // not the file, so no case inherits the bad number of the one before.
    std::ifstream in(assets / "scene.json");
    std::stringstream read;
    read << in.rdbuf();
    std::vector<SceneNumber> numbers;
    const engine::Json shipped = *engine::Json::Parse(read.str());
    for (const auto& [section, fields] : shipped.members()) {
        for (const auto& [field, value] : fields.members()) {
            CollectNumbers(value, {section, field, {}}, numbers);
        }
    }
    // Guards against a walk that finds few numbers or none, which would leave the loop below with
    // little to test.
    ASSERT_GT(numbers.size(), 90u);
    std::vector<std::pair<SceneNumber, std::string>> cases;
    for (const SceneNumber& number : numbers) {
        // A whole number gets a whole one in return, so that its size is what is wrong with it and
        // not its form.
        cases.emplace_back(number, number.whole ? "1000000000000" : "1e30");
        cases.emplace_back(number, number.whole ? "-1000000000000" : "-1e30");
    }
    auto at = [](std::string section, std::string field, std::vector<size_t> items = {}) {
        return SceneNumber{std::move(section), std::move(field), std::move(items)};
    };
    const SceneNumber sizes[] = {
        at("NormalCamera", "fieldOfView"),
        at("LargeLevelCamera", "fieldOfView"),
        at("ShopCamera", "fieldOfView"),
        at("FlaskTemplate", "radius"),
        at("FlaskTemplate", "height"),
        at("FlaskTemplate", "ballRadius"),
        at("FlaskTemplate", "ballStepPosition"),
        at("FlaskPlacingSystem", "placeRanges", {0, 0}),
        at("FlaskPlacingSystem", "placeRanges", {1, 1}),
        at("FlaskPlacingSystem", "planeSizes", {0, 1}),
        at("FlaskPlacingSystem", "planeSizes", {1, 0}),
        at("FlaskPlacingSystem", "maxRows", {0}),
        at("FlaskPlacingSystem", "rowLengths", {1}),
        at("BoardFramingSystem", "widestFlask"),
        at("VFXSystem", "confettiScale"),
        at("ShopCardHolder", "cardSize"),
        at("ShopCardHolder", "selectedScale"),
        at("NextUIScreenV2", "animationSpeed"),
        at("PlayerRewardingSystemV2", "adMult"),
    };
    for (const SceneNumber& size : sizes) {
        // Each value slips past a different careless check: -0.0 is not less than 0, and 1e-320 is
        // greater than 0 yet so small (a subnormal double) that dividing by it overflows.
        for (const char* bad : {"0", "-0.0", "1e-320", "-1", "1e8"}) {
            cases.emplace_back(size, bad);
        }
    }
    // 0 is not tried for these, unlike for the sizes above; a negative and a far too large value
    // are.
    for (const SceneNumber& count :
         {at("UndoSystem", "undosPerLvl"), at("RateusSystem", "hideSeconds"),
          at("ShopInitingSystem", "bonusMoney"), at("ColoringSystem", "minColors"),
          at("FlaskTemplate", "startYPosition"), at("BoardFramingSystem", "top"),
          at("NextUIScreen", "timeToSkip")}) {
        cases.emplace_back(count, "-1");
        cases.emplace_back(count, "1e8");
    }
    std::string error;
    // One load serves all the cases, because the loop rewrites only scene.json and that is read
    // again by each Register.
    auto loaded = GameAssets::Load(assets.string(), error);
    ASSERT_TRUE(loaded) << error;
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number.Path() + " = " + text);
        std::ofstream(assets / "scene.json", std::ios::trunc)
            << SetNumber(number, text)(read.str());
        // Cleared so that a message left from the case before cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(GameScene::Register(world, *loaded, error));
        EXPECT_EQ(error.rfind((assets / "scene.json").string() + ": \"" + number.Path() + "\"", 0),
                  0u)
            << error;
        // Out of range, or (-0.0, 1e8 for a count) not written as a whole number.
        EXPECT_TRUE(error.find("; it must be from ") != std::string::npos ||
                    error.find("must be a whole number") != std::string::npos)
            << error;
    }
}

// The browser's start loads the content a part at a time: its sounds decoded one clip a part,
// after the levels. The parts make what Load makes, and a clip that cannot be decoded fails its
// part with Load's message, naming the file, and leaves nothing to take.
TEST_F(ContentValidationTest, LoadsInPartsWhatItLoadsWhole) {
    std::string error;
    auto whole = GameAssets::Load(assets.string(), error);
    ASSERT_TRUE(whole) << error;
    GameAssets::Loading loading(assets.string(), {});
    int parts = 0;
    while (!loading.done()) {
        ASSERT_TRUE(loading.Next(error)) << error;
        // The limit turns a load that never reports itself done into a failure instead of an
        // endless loop.
        ASSERT_LT(++parts, 1000);
    }
    auto inParts = loading.Take();
    ASSERT_TRUE(inParts);
    const auto clipNames = [](const GameAssets& content) {
        std::vector<std::vector<std::string>> names;
        for (const SFXGroup& group : content.sounds()->Variants()) {
            names.emplace_back();
            for (const engine::AudioClip* clip : group.clips) {
                // Compares pointers: the clip in a group must be the very object the content gives
                // for that name, not a second one of the same name.
                EXPECT_TRUE(clip && content.clip(clip->name()) == clip);
                names.back().push_back(clip ? clip->name() : "");
            }
        }
        return names;
    };
    // Names are compared because the two loads hold clips of their own, whose pointers differ.
    EXPECT_EQ(clipNames(*inParts), clipNames(*whole));
    EXPECT_EQ(inParts->levels().config().Levels().size(), whole->levels().config().Levels().size());
    // Shows that the work was really divided, and not done in a few large steps.
    EXPECT_GT(parts, 7);

    Apply({"sounds/place_click.ogg", [](const std::string&) { return std::string("not a clip"); }});
    std::string wholeError;
    EXPECT_FALSE(GameAssets::Load(assets.string(), wholeError));
    GameAssets::Loading broken(assets.string(), {});
    std::string partError;
    // The loop has no body, as Next does the work in the condition. A failed part ends it at once,
    // before done is asked, and the checks below then tell failure from completion.
    while (broken.Next(partError) && !broken.done()) {
    }
    EXPECT_FALSE(broken.done());
    EXPECT_EQ(partError, wholeError);
    EXPECT_NE(partError.find("place_click.ogg"), std::string::npos) << partError;
    EXPECT_FALSE(broken.Take());
}

// The browser's start leaves the sounds to arrive after its first frame: a load that allows it
// awaits a clip with no file yet instead of failing (one that does not allow it still fails,
// naming it), and hands each clip to the groups naming it once its file is there. A clip that
// arrives broken is dropped, and the rest still arrive.
TEST_F(ContentValidationTest, ClipsMayArriveAfterALoadThatAllowsIt) {
    const std::filesystem::path sounds = assets / "sounds";
    // The name is extended as text to get a folder beside the copy; inside it, the loader could
    // find the clips. Being in the same parent folder also lets rename move files, which fails
    // between file systems. TearDown does not know this folder, so the test removes it at its end.
    const std::filesystem::path kept = assets.string() + "-clips";
    std::filesystem::create_directories(kept);
    // Two of these belong to PlacePuzzle and one to RefusedDrop, and each group keeps one clip
    // with a file. The later counts follow from that.
    for (const char* name : {"place_pop_1.ogg", "place_click.ogg", "refuse_thud_1.ogg"}) {
        std::filesystem::rename(sounds / name, kept / name);
    }
    std::string error;
    EXPECT_FALSE(GameAssets::Load(assets.string(), error));
    EXPECT_NE(error.find("\"place_pop_1.ogg\""), std::string::npos) << error;

    GameAssets::Options options;
    options.clipsMayArriveLater = true;
    error.clear();
    auto content = GameAssets::Load(assets.string(), options, error);
    ASSERT_TRUE(content) << error;
    const SFXConfig& config = *content->sounds();
    // Returns a reference into the live config, so each call sees the clips that have arrived by
    // then. The result of find_if is dereferenced unchecked: the type must have a group.
    const auto group = [&](ActionType type) -> const SFXGroup& {
        return *std::find_if(config.variants.begin(), config.variants.end(),
                             [&](const SFXGroup& g) { return g.actionType == type; });
    };
    EXPECT_EQ(content->awaitedClips(), 3u);
    EXPECT_EQ(group(ActionType::PlacePuzzle).clips.size(), 1u);
    EXPECT_EQ(group(ActionType::RefusedDrop).clips.size(), 1u);
    // No awaited file is there yet, so there is nothing to take and the call returns at once with
    // false.
    EXPECT_FALSE(content->TakeArrivedClip());

    std::filesystem::rename(kept / "place_click.ogg", sounds / "place_click.ogg");
    std::ofstream(sounds / "refuse_thud_1.ogg", std::ios::binary) << "not a clip";
    const unsigned revision = config.revision;
    // One arrival is handled per call, and a broken clip counts as one too: two files are there,
    // so two calls give true and the third false. The awaited count drops from 3 to 1, which means
    // that the broken clip is not tried again.
    EXPECT_TRUE(content->TakeArrivedClip());
    EXPECT_TRUE(content->TakeArrivedClip());
    EXPECT_FALSE(content->TakeArrivedClip());
    EXPECT_EQ(content->awaitedClips(), 1u);
    EXPECT_EQ(group(ActionType::PlacePuzzle).clips.size(), 2u);
    // A late clip goes to the end of its group, whatever its place in the file's list.
    EXPECT_EQ(group(ActionType::PlacePuzzle).clips.back(), content->clip("place_click"));
    EXPECT_EQ(group(ActionType::RefusedDrop).clips.size(), 1u);
    EXPECT_FALSE(content->clip("refuse_thud_1"));
    // Two clips were taken but the revision rose by one: the dropped clip changed no group, so it
    // does not count as a change.
    EXPECT_EQ(config.revision, revision + 1);

    // The last clip still arrives after a broken one, and brings PlacePuzzle to its full 3.
    std::filesystem::rename(kept / "place_pop_1.ogg", sounds / "place_pop_1.ogg");
    EXPECT_TRUE(content->TakeArrivedClip());
    EXPECT_EQ(content->awaitedClips(), 0u);
    EXPECT_EQ(group(ActionType::PlacePuzzle).clips.size(), 3u);
    std::filesystem::remove_all(kept);
}
