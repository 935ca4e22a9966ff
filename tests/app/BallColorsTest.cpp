// The ball skins' colours as the renderer draws them: far enough apart for any level, the largest
// boards' fourteen too, and those of levels up to seven colours also for players without one kind
// of cone.
#ifdef FLASKSORT_SCREENSHOTS
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/tools/skins/BallColors.hpp"
#include "app/tools/skins/SkinTools.hpp"
#include "engine/core/World.hpp"
#include "engine/json/Json.hpp"
#include "game/configs/GameSkinsConfig.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/GameAssets.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

namespace fs = std::filesystem;
namespace cs = engine::ColorScience;

const std::string kShipped = std::string(FLASKSORT_SOURCE_DIR) + "/assets";

float Difference(glm::vec3 a, glm::vec3 b) {
    return cs::Ciede2000(cs::LabOfSrgb(a), cs::LabOfSrgb(b));
}

class BallColorsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shipped_ = MeasureBallSkins(kShipped, startError_); }
    static void TearDownTestSuite() { shipped_.reset(); }

    void SetUp() override {
        if (!shipped_) {
            // Machines without any EGL implementation cannot draw; where drawing is expected
            // (CI), FLASKSORT_REQUIRE_EGL=1 turns the skip into a failure.
            const char* required = std::getenv("FLASKSORT_REQUIRE_EGL");
            if (required && std::string(required) == "1") {
                FAIL() << startError_;
            }
            GTEST_SKIP() << startError_;
        }
    }

    static const BallSkinColors* Measured(const std::string& skin) {
        for (const BallSkinColors& colors : *shipped_) {
            if (colors.skin == skin) {
                return &colors;
            }
        }
        return nullptr;
    }

    engine::World world;
    static inline std::optional<std::vector<BallSkinColors>> shipped_;
    static inline std::string startError_;
};

TEST_F(BallColorsTest, EveryBallSkinKeepsTheColoursOfALevelApartAsDrawn) {
    std::string error;
    auto assets = GameAssets::Load(kShipped, error);
    ASSERT_TRUE(assets) << error;
    size_t ballSkins = 0;
    for (const VisualsConfig* skin : assets->skins()->Skins()) {
        if (skin->SkinType() != VisualType::Ball) {
            continue;
        }
        ++ballSkins;
        const BallSkinColors* colors = Measured(skin->name());
        ASSERT_NE(colors, nullptr) << skin->name();
        EXPECT_EQ(colors->colors.size(), static_cast<size_t>(skin->VariantCount()));
        for (const BallColorRule& rule : kBallColorRules) {
            ClosestColors closest = Closest(*colors, rule.vision, rule.shaded, rule.colors);
            EXPECT_GE(closest.difference, rule.least)
                << skin->name() << ", " << cs::NameOf(rule.vision)
                << (rule.shaded ? " shaded" : " lit") << ": colours " << closest.first + 1
                << " and " << closest.second + 1 << " of the first " << rule.colors;
        }
    }
    EXPECT_EQ(shipped_->size(), ballSkins) << "every ball skin is measured, metal's too";
    // The rules for the largest boards hold for every board the catalogue has.
    size_t most = 0;
    for (const LevelConfig* level : assets->gameConfig()->Levels()) {
        most = std::max(most, LevelRules::CountColours(level->Puzzles()).size());
    }
    EXPECT_EQ(most, static_cast<size_t>(kLargestBoardColors));
}

// The reading is of the ball itself: each lit half is nearer the colour painted on it than any
// other of the first seven, and the lower half of any but the darkest balls lies in shadow.
TEST_F(BallColorsTest, WhatIsReadIsTheBallsOwnColourLitAboveAndInShadowBelow) {
    std::string error;
    auto assets = GameAssets::Load(kShipped, error);
    ASSERT_TRUE(assets) << error;
    const VisualsConfig* classic = assets->skins()->Find("classic");
    const BallSkinColors* colors = Measured("classic");
    ASSERT_TRUE(classic && colors);
    const auto& painted = classic->ColorVariants();
    ASSERT_EQ(colors->colors.size(), painted.size());
    const size_t first = 7;
    for (size_t k = 0; k < painted.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const SeenBallColor& seen = colors->colors[k];
        const float own = Difference(seen.lit, glm::vec3(painted[k].ballColor));
        for (size_t other = 0; other < first && k < first; ++other) {
            if (other != k) {
                EXPECT_LT(own, Difference(seen.lit, glm::vec3(painted[other].ballColor)));
            }
        }
        if (cs::LabOfSrgb(glm::vec3(painted[k].ballColor)).x > 30.0f) {
            EXPECT_LT(cs::LabOfSrgb(seen.shaded).x, cs::LabOfSrgb(seen.lit).x - 5.0f);
        }
    }
}

// A palette whose second colour is a shade off its first: the check names that pair and fails.
TEST_F(BallColorsTest, TwoLookAlikeColoursAreFoundAndFailTheCheck) {
    const fs::path assets =
        fs::temp_directory_path() / ("flasksort-ball-colours-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "skins");
    for (const auto& entry : fs::directory_iterator(kShipped)) {
        if (entry.path().filename() != "skins") {
            fs::create_symlink(entry.path(), assets / entry.path().filename());
        }
    }
    fs::create_symlink(fs::path(kShipped) / "skins" / "sprites.json",
                       assets / "skins" / "sprites.json");
    std::ifstream in(fs::path(kShipped) / "skins" / "skins.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json root = *engine::Json::Parse(text.str());
    // Only the first ball skin, so only it is drawn; its second colour made a near twin of the
    // first.
    engine::Json skins = engine::Json::Array();
    bool ballKept = false;
    for (engine::Json skin : root.Find("skins")->items()) {
        if (skin.Find("skinType")->AsString() == "Ball") {
            if (ballKept) {
                continue;
            }
            ballKept = true;
            engine::Json variants = *skin.Find("colorVariants");
            // Five steps of 255 off in green: about one unit of CIEDE2000 on the board.
            const std::string first = variants.items()[0].Find("ballColor")->AsString();
            const int green = std::stoi(first.substr(3, 2), nullptr, 16);
            char twin[8];
            std::snprintf(twin, sizeof twin, "#%s%02X%s", first.substr(1, 2).c_str(),
                          green >= 5 ? green - 5 : green + 5, first.substr(5, 2).c_str());
            engine::Json copy = engine::Json::Array();
            for (size_t v = 0; v < variants.items().size(); ++v) {
                engine::Json variant = variants.items()[v];
                if (v == 1) {
                    variant.Set("ballColor", engine::Json::String(twin));
                }
                copy.Push(variant);
            }
            skin.Set("colorVariants", copy);
        }
        skins.Push(skin);
    }
    root.Set("skins", skins);
    std::ofstream(assets / "skins" / "skins.json") << root.Dump(2);

    std::string error;
    auto measured = MeasureBallSkins(assets.string(), error);
    ASSERT_TRUE(measured) << error;
    ASSERT_EQ(measured->size(), 1u);
    ClosestColors closest = Closest(measured->front(), cs::Vision::Normal, false, 7);
    EXPECT_EQ(closest.first, 0);
    EXPECT_EQ(closest.second, 1);
    EXPECT_LT(closest.difference, 3.0f);

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    int status = RunSkinTools({"check", "--assets", assets.string()});
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << out << errors;
    EXPECT_NE(out.find("(1-2) TOO CLOSE"), std::string::npos) << out;
    fs::remove_all(assets);
}

}  // namespace
#endif
