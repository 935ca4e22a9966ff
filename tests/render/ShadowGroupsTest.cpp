#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/gl/ShadowGroups.hpp"

namespace rendertest {
namespace {

using engine::GlWorldView;
using engine::ShadowGroups;

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
const glm::vec3 kKeyLight = glm::normalize(glm::vec3(-0.45f, 0.7f, 0.55f));
constexpr float kFaintest = 0.5f / 255.0f;

float Smoothstep(float low, float high, float x) {
    const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How much one caster darkens a point of the board, as Shadow.frag shades it.
float Darkening(const glm::vec4& caster, glm::vec3 point, glm::vec3 up, glm::vec3 keyLight) {
    const glm::vec3 lightAcross = keyLight - glm::dot(keyLight, up) * up;
    const glm::vec3 toCaster = glm::vec3(caster) - point;
    float height = glm::dot(toCaster, up);
    if (height < -0.05f) {
        return 0.0f;
    }
    height = std::max(height, 0.0f);
    const glm::vec3 across = toCaster - height * up - lightAcross * height * 0.3f;
    const float radius = caster.w * (1.0f + height * 0.35f);
    const float blob = 1.0f - Smoothstep(radius * 0.2f, radius * 1.25f, glm::length(across));
    return blob * 0.5f * std::clamp(1.0f - height * 0.2f, 0.0f, 1.0f);
}

// The reach is where the shader's shadow fades to half an 8-bit step: just inside it the board
// is darker than that, and it is 0 where the caster stands too high to darken it at all.
TEST(ShadowGroupsTest, AShadowReachesAsFarAsItDarkensTheBoardByHalfAStep) {
    struct Case {
        float radius;
        float height;
    };
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.3f, 0.0f}, Case{0.3f, 0.6f}, Case{2.0f, 1.5f},
                         Case{0.5f, 4.0f}}) {
        const float reach = ShadowGroups::Reach(c.radius, c.height);
        const glm::vec4 caster(0.0f, c.height, 0.0f, c.radius);
        auto at = [&](float distance) {
            return Darkening(caster, {distance, 0.0f, 0.0f}, kUp, glm::vec3(0.0f, 1.0f, 0.0f));
        };
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " height " << c.height);
        EXPECT_NEAR(at(reach), kFaintest, kFaintest * 0.01f);
        EXPECT_GT(at(reach * 0.99f), kFaintest);
        EXPECT_LT(at(reach * 1.01f), kFaintest);
        // Never past the blob's edge.
        EXPECT_LE(reach, c.radius * (1.0f + c.height * 0.35f) * 1.25f);
    }
    EXPECT_FLOAT_EQ(ShadowGroups::Reach(1.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(ShadowGroups::Reach(1.0f, 9.0f), 0.0f);
    EXPECT_GT(ShadowGroups::Reach(1.0f, 4.9f), 0.0f);
}

// Shadows added one by one, each a middle on the board and a reach: which groups form (how many
// casters each holds, in the order they were made), and the circle round the first.
TEST(ShadowGroupsTest, ShadowsCloseTogetherShareAGroupThatGrowsLittle) {
    struct Shadow {
        glm::vec2 middle;
        float reach;
    };
    struct Case {
        const char* name;
        std::vector<Shadow> shadows;
        std::vector<int> casters;  // per group
        glm::vec2 firstMiddle;
        float firstReach;
    };
    const Case cases[] = {
        {"one", {{{1.0f, 2.0f}, 0.5f}}, {1}, {1.0f, 2.0f}, 0.5f},
        {"on the same spot", {{{0.0f, 0.0f}, 1.0f}, {{0.0f, 0.0f}, 1.0f}}, {2}, {0.0f, 0.0f}, 1.0f},
        {"a small one inside a large one",
         {{{0.0f, 0.0f}, 2.0f}, {{0.5f, 0.0f}, 0.5f}},
         {2},
         {0.0f, 0.0f},
         2.0f},
        {"a large one round a small one",
         {{{0.5f, 0.0f}, 0.5f}, {{0.0f, 0.0f}, 2.0f}},
         {2},
         {0.0f, 0.0f},
         2.0f},
        // The circle round both: 1.15, within a fifth of either's.
        {"slightly apart", {{{0.0f, 0.0f}, 1.0f}, {{0.3f, 0.0f}, 1.0f}}, {2}, {0.15f, 0.0f}, 1.15f},
        // It would be 1.25: more than a fifth larger.
        {"half a radius apart",
         {{{0.0f, 0.0f}, 1.0f}, {{0.5f, 0.0f}, 1.0f}},
         {1, 1},
         {0.0f, 0.0f},
         1.0f},
        {"far apart", {{{0.0f, 0.0f}, 1.0f}, {{10.0f, 0.0f}, 1.0f}}, {1, 1}, {0.0f, 0.0f}, 1.0f},
        // The third grows the second group less than the first.
        {"the group it grows least",
         {{{0.0f, 0.0f}, 2.0f}, {{0.0f, 1.0f}, 2.0f}, {{0.0f, 0.5f}, 2.0f}},
         {2, 1},
         {0.0f, 0.25f},
         2.25f},
        {"more than a group holds",
         std::vector<Shadow>(GlWorldView::Shadow::kCasters + 2, Shadow{{3.0f, 3.0f}, 1.0f}),
         {GlWorldView::Shadow::kCasters, 2},
         {3.0f, 3.0f},
         1.0f},
    };
    ShadowGroups groups;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        groups.Clear();
        for (size_t i = 0; i < c.shadows.size(); ++i) {
            groups.Add(c.shadows[i].middle, c.shadows[i].reach,
                       glm::vec4(static_cast<float>(i), 0.0f, 0.0f, 1.0f));
        }
        std::vector<int> casters;
        for (const ShadowGroups::Group& group : groups.groups()) {
            casters.push_back(static_cast<int>(group.shadow.casters));
        }
        EXPECT_EQ(casters, c.casters);
        ASSERT_FALSE(groups.groups().empty());
        const ShadowGroups::Group& first = groups.groups().front();
        EXPECT_NEAR(first.middle.x, c.firstMiddle.x, 1e-5f);
        EXPECT_NEAR(first.middle.y, c.firstMiddle.y, 1e-5f);
        EXPECT_NEAR(first.reach, c.firstReach, 1e-5f);
        // Every caster is kept once, in a group that holds its whole shadow.
        size_t kept = 0;
        for (const ShadowGroups::Group& group : groups.groups()) {
            for (int i = 0; i < static_cast<int>(group.shadow.casters); ++i) {
                const Shadow& shadow = c.shadows.at(
                    static_cast<size_t>(group.shadow.caster[static_cast<size_t>(i)].x));
                EXPECT_LE(glm::distance(group.middle, shadow.middle) + shadow.reach,
                          group.reach + 1e-5f);
                ++kept;
            }
        }
        EXPECT_EQ(kept, c.shadows.size());
    }
}

// A flask's bottom and its balls above it, and a second flask beside it: laid on a board whose
// mesh is scaled (its shadows are given in its own units) and on one tilted towards the viewer.
// Wherever the shader darkens the board by half a step or more, the point lies inside the
// polygon of the group that holds that caster; casters below the board or too high lay none.
TEST(ShadowGroupsTest, EveryPointACasterDarkensLiesInsideItsGroup) {
    std::vector<glm::vec4> casters;
    for (float x : {-1.0f, 1.5f}) {
        casters.emplace_back(x, 0.1f, 0.0f, 0.35f);  // the flask's bottom
        for (int ball = 0; ball < 4; ++ball) {
            casters.emplace_back(x, 0.3f + 0.45f * static_cast<float>(ball), 0.0f, 0.2f);
        }
    }
    casters.emplace_back(0.0f, -0.2f, 0.0f, 0.5f);  // under the board
    casters.emplace_back(0.0f, 6.0f, 0.0f, 0.5f);   // too high to darken it

    struct Board {
        const char* name;
        glm::mat4 modelView;
        glm::mat3 turn;  // the board's own axes in view space
    };
    const glm::mat4 tilt = glm::rotate(glm::mat4(1.0f), 0.6f, glm::vec3(1.0f, 0.0f, 0.0f));
    const Board boards[] = {
        {"flat", glm::scale(glm::mat4(1.0f), glm::vec3(2.0f, 1.0f, 4.0f)), glm::mat3(1.0f)},
        {"tilted", tilt * glm::scale(glm::mat4(1.0f), glm::vec3(3.0f, 1.0f, 3.0f)),
         glm::mat3(tilt)},
    };
    ShadowGroups groups;
    std::vector<GlWorldView::Shadow> shadows;
    shadows.reserve(16);
    for (const Board& board : boards) {
        SCOPED_TRACE(board.name);
        shadows.clear();
        groups.Lay(board.modelView, kUp, kKeyLight, casters, shadows);
        // The two flasks stand too far apart to share a group; each flask's casters do share.
        EXPECT_GE(shadows.size(), 2u);
        EXPECT_LE(shadows.size(), 4u);
        size_t laid = 0;
        for (const GlWorldView::Shadow& shadow : shadows) {
            laid += static_cast<size_t>(shadow.casters);
        }
        EXPECT_EQ(laid, casters.size() - 2);

        const glm::mat4 toBoard = glm::inverse(board.modelView);
        for (float x = -4.0f; x <= 4.0f; x += 0.05f) {
            for (float z = -2.0f; z <= 2.0f; z += 0.05f) {
                const glm::vec3 point = board.turn * glm::vec3(x, 0.0f, z);
                const glm::vec3 onBoard(toBoard * glm::vec4(point, 1.0f));
                for (const GlWorldView::Shadow& shadow : shadows) {
                    for (int i = 0; i < static_cast<int>(shadow.casters); ++i) {
                        const glm::vec4& caster = shadow.caster[static_cast<size_t>(i)];
                        if (Darkening(caster, point, kUp, kKeyLight) < kFaintest * 1.01f) {
                            continue;
                        }
                        // The polygon spans middle +- reach in the board's own x and z.
                        const glm::vec2 offset =
                            (glm::vec2(onBoard.x, onBoard.z) - glm::vec2(shadow.middle)) /
                            glm::vec2(shadow.middle.z, shadow.middle.w);
                        EXPECT_LE(glm::length(offset), 1.0f)
                            << "caster at " << caster.x << ", " << caster.y << " point " << x
                            << ", " << z;
                    }
                }
            }
        }
    }
    // Laid again on the same board, the groups and the shadows reuse their storage.
    const ShadowGroups::Group* storage = groups.groups().data();
    const size_t capacity = groups.groups().capacity();
    const GlWorldView::Shadow* laidInto = shadows.data();
    shadows.clear();
    groups.Lay(boards[1].modelView, kUp, kKeyLight, casters, shadows);
    EXPECT_EQ(groups.groups().data(), storage);
    EXPECT_EQ(groups.groups().capacity(), capacity);
    EXPECT_EQ(shadows.data(), laidInto);
}

}  // namespace
}  // namespace rendertest
