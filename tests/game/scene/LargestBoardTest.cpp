/*
 * Checks the limits of what a level and the scene's values may be. The first suite starts the
 * fullest board on several screen shapes, adds the bonus flasks one at a time and looks for a
 * separate tap point on every flask. The second changes one value in the scene's text per case and
 * expects the load to be refused with a given message.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "framework/Bootstrap.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/systems/BonusFlaskSystem.hpp"
#include "tests/game/LevelSceneFixture.hpp"
#include "tests/game/RewardSceneFixture.hpp"

// The largest board a level may have (LevelRules::kMaxFlasks flasks and every bonus flask) is
// one a player can play: every flask on screen, each with a point of its own to tap.
namespace {

// The name becomes the suffix of the test's name, so it must be unique among the shapes and hold
// only characters that GoogleTest accepts there.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

class LargestBoardTest : public gametest::LevelSceneFixture,
                         public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(LargestBoardTest, EveryFlaskCanBeTappedWithEveryBonusFlask) {
    // Set before the level starts, so that the board is laid out for this shape from the
    // beginning.
    world.screen() = {GetParam().width, GetParam().height};
    // Fourteen colours in mixed flasks and two empty ones.
    std::vector<std::string> puzzles;
    const std::string colours = "abcdefghijklmn";
    for (size_t i = 0; i < colours.size(); ++i) {
        std::string flask;
        for (size_t k = 0; k < 4; ++k) {
            // Flask i takes the colours at i, i+3, i+6 and i+9, wrapping at 14: flask 0 is "adgj"
            // and flask 13 is "ncfi". The four in a flask always differ, and each colour occurs
            // four times in all.
            flask += colours[(i + k * 3) % colours.size()];
        }
        puzzles.push_back(flask);
    }
    puzzles.insert(puzzles.end(), {"", ""});
    // 14 mixed and 2 empty flasks make 16. If the limit changes, this stops the test until the
    // colours above are adjusted to fill the board again.
    ASSERT_EQ(puzzles.size(), static_cast<size_t>(LevelRules::kMaxFlasks));
    StartLevel(5, puzzles);
    auto* bonus = Zolvan::Bootstrap::GetSystem<BonusFlaskSystem>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_EQ(bonus->maxFlasks, LevelRules::kMaxBonusFlasks);
    // The pass with 0 checks the board before any bonus flask; each later pass adds one to those
    // already there.
    for (int added = 0; added <= LevelRules::kMaxBonusFlasks; ++added) {
        SCOPED_TRACE(std::to_string(added) + " bonus flasks");
        if (added > 0) {
            // Calls the reward handler directly, so no video has to be loaded or played.
            bonus->OnADSuccess();
        }
        Wait(0.5);
        ASSERT_EQ(game().flasks.size(), puzzles.size() + static_cast<size_t>(added));
        std::set<std::pair<int, int>> points;
        for (size_t i = 0; i < game().flasks.size(); ++i) {
            std::optional<glm::vec2> point = FlaskTapPoint(*game().flasks[i], *game().camera);
            // The optional is empty when a flask has no point to tap, and it is dereferenced just
            // below.
            ASSERT_TRUE(point) << "flask " << i << " has no point to tap";
            EXPECT_GE(point->x, 0.0f) << i;
            EXPECT_GE(point->y, 0.0f) << i;
            EXPECT_LE(point->x, static_cast<float>(GetParam().width)) << i;
            EXPECT_LE(point->y, static_cast<float>(GetParam().height)) << i;
            // Points are cut to whole pixels, so two flasks whose points share a pixel become one
            // entry and the set ends up smaller than the number of flasks.
            points.insert({static_cast<int>(point->x), static_cast<int>(point->y)});
        }
        EXPECT_EQ(points.size(), game().flasks.size());
    }
}

// The width stays at 1080 while the height changes, which varies the shape from 7:3 down to 4:3.
INSTANTIATE_TEST_SUITE_P(Screens, LargestBoardTest,
                         ::testing::Values(ScreenShape{"Tall", 1080, 2520},
                                           ScreenShape{"Phone", 1080, 1920},
                                           ScreenShape{"Tablet", 1080, 1440}),
                         [](const ::testing::TestParamInfo<ScreenShape>& shape) {
                             return std::string(shape.param.name);
                         });

}  // namespace

namespace {

class SceneValueLimitsTest : public gametest::RewardSceneFixture {};

TEST_F(SceneValueLimitsTest, ValuesTheBoardOrThePaletteCannotHonourAreRefused) {
    // "from" quotes the scene's own text, so editing one of these values in the scene means
    // editing its cases here. "error" need only be a part of the message.
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    // Messages that quote the key come from a range check on a single value; the others come from
    // a system's own, narrower check. A maxFlasks of 0 fails the first kind, while 4 passes 1 to
    // 64 and is refused by the limit of 3. Likewise, sides of 540 lies within 0 to 1080 but fails
    // the check made together with top and bottom.
    const Case cases[] = {
        {"\"maxFlasks\": 3", "\"maxFlasks\": 0",
         "\"BonusFlaskSystem.maxFlasks\" is 0; it must be from 1 to 64"},
        {"\"maxFlasks\": 3", "\"maxFlasks\": 4", "BonusFlaskSystem.maxFlasks must be from 1 to 3"},
        {"\"minColors\": 5", "\"minColors\": 1000000000",
         "\"ColoringSystem.minColors\" is 1000000000; it must be from 0 to 64"},
        {"\"minColors\": 5", "\"minColors\": -1",
         "\"ColoringSystem.minColors\" is -1; it must be from 0 to 64"},
        {"\"minColors\": 5", "\"minColors\": 64", "ColoringSystem.minColors must be from 0 to"},
        {"\"rowLengths\": [4, 3]", "\"rowLengths\": [4, 0.5]",
         "\"FlaskPlacingSystem.rowLengths[1]\" is 0.5; it must be from 1 to 64"},
        {"\"rowLengths\": [4, 3]", "\"rowLengths\": [4]",
         "FlaskPlacingSystem needs two placeRanges, flaskOffsetZ, maxRows, rowLengths"},
        {"\"top\": 220", "\"top\": 1700", "BoardFramingSystem.top, bottom and sides"},
        {"\"sides\": 24", "\"sides\": -1",
         "\"BoardFramingSystem.sides\" is -1; it must be from 0 to 1080"},
        {"\"sides\": 24", "\"sides\": 540", "BoardFramingSystem.top, bottom and sides"},
        {"\"widestFlask\": 240", "\"widestFlask\": 0",
         "\"BoardFramingSystem.widestFlask\" is 0; it must be from 1 to 1080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string error = ChangeSceneValue(c.from, c.to);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused value must leave no scene behind, not one that is partly loaded.
        EXPECT_EQ(scene, nullptr);
    }
}

}  // namespace
