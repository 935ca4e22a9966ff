/*
 * Opens a real GLFW window, draws one colour and closes it, checking the context, the pixels and
 * the path from the close flag to the application's quit request. It is skipped where no display
 * is set.
 */
#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/glfw/GlfwWindow.hpp"

namespace {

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
    EXPECT_GE(size.x, 540);
    // The ratio is compared instead of the height, since a framebuffer may be larger than 540 by
    // 960.
    EXPECT_NEAR(static_cast<float>(size.y) / static_cast<float>(size.x), 960.0f / 540.0f, 0.01f);
    EXPECT_FALSE(window->contextDescription().empty());

    window->Clear({1.0f, 0.0f, 0.0f, 1.0f});
    auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(glfwGetProcAddress("glReadPixels"));
    ASSERT_NE(readPixels, nullptr);
    unsigned char pixel[4] = {0, 0, 0, 0};
    // Read before the swap, because the back buffer's contents are undefined after it.
    readPixels(size.x / 2, size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    window->SwapBuffers();

    // A first poll shows that quitting is not requested until the close flag is set.
    window->PollEvents(world);
    EXPECT_FALSE(world.application().quitRequested());
    glfwSetWindowShouldClose(window->native(), GLFW_TRUE);
    window->PollEvents(world);
    EXPECT_TRUE(world.application().quitRequested());
}

}  // namespace
