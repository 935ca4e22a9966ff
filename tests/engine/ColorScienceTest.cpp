#include <gtest/gtest.h>

#include "engine/render/ColorScience.hpp"

namespace {

using namespace engine::ColorScience;

// Sharma, Wu and Dalal's test pairs: pure hue, chroma and lightness steps, the pairs whose mean
// hue wraps around 0 degrees, and the pairs far apart.
TEST(ColorScienceTest, Ciede2000MatchesThePublishedTestData) {
    struct Case {
        glm::vec3 lab1;
        glm::vec3 lab2;
        float expected;
    };
    const Case cases[] = {
        {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
        {{50.0f, 3.1571f, -77.2803f}, {50.0f, 0.0f, -82.7485f}, 2.8615f},
        {{50.0f, 2.8361f, -74.0200f}, {50.0f, 0.0f, -82.7485f}, 3.4412f},
        {{50.0f, -1.3802f, -84.2814f}, {50.0f, 0.0f, -82.7485f}, 1.0000f},
        {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
        {{50.0f, -1.0f, 2.0f}, {50.0f, 0.0f, 0.0f}, 2.3669f},
        {{50.0f, 2.4900f, -0.0010f}, {50.0f, -2.4900f, 0.0009f}, 7.1792f},
        {{50.0f, 2.4900f, -0.0010f}, {50.0f, -2.4900f, 0.0011f}, 7.2195f},
        {{50.0f, -0.0010f, 2.4900f}, {50.0f, 0.0009f, -2.4900f}, 4.8045f},
        {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
        {{50.0f, 2.5f, 0.0f}, {58.0f, 24.0f, 15.0f}, 19.4535f},
        {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lab1.x << " " << c.lab1.y << " " << c.lab1.z << " vs "
                                        << c.lab2.x << " " << c.lab2.y << " " << c.lab2.z);
        EXPECT_NEAR(Ciede2000(c.lab1, c.lab2), c.expected, 1e-4f);
        EXPECT_NEAR(Ciede2000(c.lab2, c.lab1), c.expected, 1e-4f);
    }
    EXPECT_EQ(Ciede2000({41.0f, 12.0f, -7.0f}, {41.0f, 12.0f, -7.0f}), 0.0f);
}

TEST(ColorScienceTest, SrgbReachesLabThroughLinearLightUnderD65) {
    struct Case {
        glm::vec3 srgb;
        glm::vec3 lab;
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, {100.0f, 0.0f, 0.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{1.0f, 0.0f, 0.0f}, {53.24f, 80.09f, 67.20f}},
        {{0.0f, 0.0f, 1.0f}, {32.30f, 79.19f, -107.86f}},
        // Mid grey: the curve's power part, not its linear toe.
        {{0.5f, 0.5f, 0.5f}, {53.39f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        glm::vec3 lab = LabOfSrgb(c.srgb);
        EXPECT_NEAR(lab.x, c.lab.x, 0.02f);
        EXPECT_NEAR(lab.y, c.lab.y, 0.02f);
        EXPECT_NEAR(lab.z, c.lab.z, 0.02f);
    }
    for (float c : {0.0f, 0.02f, 0.04045f, 0.3f, 0.73f, 1.0f}) {
        EXPECT_NEAR(ToSrgb(ToLinear(glm::vec3(c))).r, c, 1e-5f);
    }
}

TEST(ColorScienceTest, DeficienciesKeepGreysAndMergeTheirConfusionColours) {
    // Every row of each matrix sums to one, so greys are seen as they are: a matrix written by
    // columns instead of rows fails this.
    for (Vision vision : kVisions) {
        SCOPED_TRACE(NameOf(vision));
        glm::vec3 grey = AsSeenWith(vision, glm::vec3(0.4f));
        EXPECT_NEAR(grey.r, 0.4f, 1e-3f);
        EXPECT_NEAR(grey.g, 0.4f, 1e-3f);
        EXPECT_NEAR(grey.b, 0.4f, 1e-3f);
    }
    auto difference = [](Vision vision, glm::vec3 a, glm::vec3 b) {
        return Ciede2000(LabOfLinear(AsSeenWith(vision, ToLinear(a))),
                         LabOfLinear(AsSeenWith(vision, ToLinear(b))));
    };
    // A red and a green of one lightness: far apart, nearly one colour without red or green
    // cones, still apart without blue ones.
    const glm::vec3 red{0.80f, 0.35f, 0.25f};
    const glm::vec3 green{0.45f, 0.52f, 0.20f};
    const float normal = difference(Vision::Normal, red, green);
    EXPECT_GT(normal, 25.0f);
    EXPECT_LT(difference(Vision::Protanopia, red, green), normal * 0.4f);
    EXPECT_LT(difference(Vision::Deuteranopia, red, green), normal * 0.4f);
    EXPECT_GT(difference(Vision::Tritanopia, red, green), normal * 0.6f);
    // A blue and a green seen alike without blue cones.
    const glm::vec3 blue{0.25f, 0.55f, 0.85f};
    const glm::vec3 teal{0.30f, 0.62f, 0.55f};
    EXPECT_LT(difference(Vision::Tritanopia, blue, teal),
              difference(Vision::Normal, blue, teal) * 0.5f);
    // Clamped: a yellow's red comes out above one for a protanope, a green's red below zero
    // without blue cones.
    EXPECT_EQ(AsSeenWith(Vision::Protanopia, {1.0f, 1.0f, 0.0f}).r, 1.0f);
    EXPECT_EQ(AsSeenWith(Vision::Tritanopia, {0.0f, 1.0f, 0.0f}).r, 0.0f);
}

}  // namespace
