/*
 * Checks the scaling of a point from window units to framebuffer pixels, each axis by framebuffer
 * size over window size: 100.5 in a window 540 wide with 1080 pixels becomes 201. A window of zero
 * size has no such ratio, so the point must come back unchanged.
 */
#include <gtest/gtest.h>

#include "engine/platform/glfw/WindowToFramebuffer.hpp"

namespace {

TEST(WindowToFramebufferTest, ScalesWindowPointsToPixels) {
    struct Case {
        const char* name;
        glm::vec2 point;
        glm::ivec2 window;
        glm::ivec2 framebuffer;
        glm::vec2 pixels;
    };
    const Case cases[] = {
        {"same size", {100.0f, 200.0f}, {540, 960}, {540, 960}, {100.0f, 200.0f}},
        {"retina", {100.5f, 200.0f}, {540, 960}, {1080, 1920}, {201.0f, 400.0f}},
        {"fractional scale", {540.0f, 960.0f}, {540, 960}, {810, 1440}, {810.0f, 1440.0f}},
        {"minimised", {10.0f, 20.0f}, {0, 0}, {0, 0}, {10.0f, 20.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec2 pixels = engine::WindowToFramebuffer(c.point, c.window, c.framebuffer);
        EXPECT_FLOAT_EQ(pixels.x, c.pixels.x);
        EXPECT_FLOAT_EQ(pixels.y, c.pixels.y);
    }
}

}  // namespace
