/*
 * Opens real windows through GLFW and checks what they draw, how a request to close becomes a
 * quit, and how key presses become the game's key events. Each test builds its own World and
 * window, and skips itself where there is no display. Input takes the same path in both: GLFW's
 * state or callback first, then PollEvents with the World, and only then the checks on what the
 * World holds.
 */
#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/glfw/GlfwWindow.hpp"

namespace {

// A variable that is set but empty counts as no display, hence the look at its first character.
bool HaveDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

TEST(GlfwWindowTest, OpensAPortraitContextThatDrawsAndClosesThroughQuit) {
    if (!HaveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    engine::World world;
    std::string error;
    auto window = engine::GlfwWindow::Open({}, error);
    ASSERT_NE(window, nullptr) << error;

    glm::ivec2 size = window->framebufferSize();
    // At least 540 and not exactly 540, since a framebuffer may have more pixels than the window
    // has units; the ratio, 960 / 540 or about 1.78, must hold at any scale.
    EXPECT_GE(size.x, 540);
    EXPECT_NEAR(static_cast<float>(size.y) / static_cast<float>(size.x), 960.0f / 540.0f, 0.01f);
    EXPECT_FALSE(window->contextDescription().empty());

    window->Clear({1.0f, 0.0f, 0.0f, 1.0f});
    auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(glfwGetProcAddress("glReadPixels"));
    ASSERT_NE(readPixels, nullptr);
    unsigned char pixel[4] = {0, 0, 0, 0};
    // Read before SwapBuffers, because the back buffer's content is undefined after a swap.
    readPixels(size.x / 2, size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    window->SwapBuffers();

    window->PollEvents(world);
    EXPECT_FALSE(world.application().quitRequested());
    glfwSetWindowShouldClose(window->native(), GLFW_TRUE);
    window->PollEvents(world);
    EXPECT_TRUE(world.application().quitRequested());
}

// The window's own key callback, called as GLFW calls it: keys reach the game by the browser's
// names, Shift apart, repeats only where a repeat moves something, shortcuts of the desktop not.
TEST(GlfwWindowTest, KeysReachTheGameByTheBrowsersNames) {
    if (!HaveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    engine::World world;
    std::string error;
    auto window = engine::GlfwWindow::Open({}, error);
    ASSERT_NE(window, nullptr) << error;
    // GLFW returns the current callback only when another is set, so it is cleared for a moment
    // and put straight back.
    GLFWkeyfun callback = glfwSetKeyCallback(window->native(), nullptr);
    glfwSetKeyCallback(window->native(), callback);
    ASSERT_NE(callback, nullptr);
    struct Press {
        int key, action, mods;
    };
    const Press presses[] = {
        {GLFW_KEY_LEFT, GLFW_PRESS, 0},
        {GLFW_KEY_LEFT, GLFW_REPEAT, 0},
        {GLFW_KEY_TAB, GLFW_PRESS, GLFW_MOD_SHIFT},
        {GLFW_KEY_ENTER, GLFW_PRESS, 0},
        {GLFW_KEY_ENTER, GLFW_REPEAT, 0},
        {GLFW_KEY_ENTER, GLFW_RELEASE, 0},
        {GLFW_KEY_SPACE, GLFW_PRESS, 0},
        {GLFW_KEY_U, GLFW_PRESS, 0},
        {GLFW_KEY_R, GLFW_PRESS, GLFW_MOD_CONTROL},
        {GLFW_KEY_1, GLFW_PRESS, GLFW_MOD_SHIFT},
        {GLFW_KEY_KP_0, GLFW_PRESS, 0},
        {GLFW_KEY_F1, GLFW_PRESS, 0},
        {GLFW_KEY_ESCAPE, GLFW_PRESS, 0},
    };
    for (const Press& press : presses) {
        callback(window->native(), press.key, 0, press.action, press.mods);
    }
    window->PollEvents(world);
    world.input().BeginFrame();
    // Nine of the thirteen calls arrive: the repeat and the release of Enter, Ctrl+R and F1 do
    // not. The left arrow's repeat stays as a second event.
    const std::vector<engine::KeyEvent> expected{
        {"ArrowLeft", false}, {"ArrowLeft", false}, {"Tab", true}, {"Enter", false},  {" ", false},
        {"u", false},         {"1", true},          {"0", false},  {"Escape", false},
    };
    EXPECT_EQ(world.input().keys(), expected);
    EXPECT_TRUE(world.input().backPressed());
}

}  // namespace
