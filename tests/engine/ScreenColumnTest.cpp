/*
 * Checks, for a table of window sizes, where the game's column is placed and how large it becomes.
 */
#include <gtest/gtest.h>

#include "engine/render/ScreenColumn.hpp"

namespace {

TEST(ScreenColumnTest, AWindowOfAnyShapeShowsTheGameWholeInAPhoneShapedColumn) {
    struct Case {
        const char* name;
        glm::ivec2 window;
        glm::ivec2 origin;
        glm::ivec2 size;
    };
    // At 1000 by 560 the width is 560 * 9 / 16 = 315, and half of the 685 left over rounds down to
    // 342. At 300 by 1000 the height stops at 300 * 7 / 3 = 700.
    const Case cases[] = {
        {"portrait, as opened", {540, 960}, {0, 0}, {540, 960}},
        {"a slim phone", {1080, 2520}, {0, 0}, {1080, 2520}},
        {"landscape", {1000, 560}, {342, 0}, {315, 560}},
        {"almost square", {1280, 1024}, {352, 0}, {576, 1024}},
        {"square", {800, 800}, {175, 0}, {450, 800}},
        {"a tablet upright", {1080, 1440}, {135, 0}, {810, 1440}},
        {"slimmer than any phone", {300, 1000}, {0, 150}, {300, 700}},
        {"minimised", {0, 0}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScreenColumn column = engine::ScreenColumn::Fit(c.window);
        EXPECT_EQ(column.origin, c.origin);
        EXPECT_EQ(column.size, c.size);
    }
}

}  // namespace
