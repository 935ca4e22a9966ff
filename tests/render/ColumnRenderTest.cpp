/*
 * Draws a world through GlColumnRenderer into an offscreen framebuffer the size of a landscape
 * window, then reads pixels on both sides of the column's edges. The camera clears to one colour
 * and the bands have another, so a pixel's colour tells which area it belongs to. The GL objects
 * depend on the EGL context, which is created first and destroyed last.
 */
#include <GLES3/gl3.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/egl/EglContext.hpp"
#include "engine/platform/gl/GlColumnRenderer.hpp"
#include "engine/platform/gl/GlRenderer.hpp"
#include "engine/render/Camera.hpp"
#include "tests/render/RenderFixture.hpp"

namespace rendertest {
namespace {

constexpr glm::vec4 kBands{0.1f, 0.1f, 0.12f, 1.0f};
constexpr glm::vec4 kGame{0.9f, 0.6f, 0.2f, 1.0f};

// A window's framebuffer: one plain colour buffer, as a window has.
class WindowFramebuffer {
public:
    WindowFramebuffer(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // Attaches to the framebuffer bound just above, so that bind has to come first.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    ~WindowFramebuffer() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
    }
    // The status is asked of the bound framebuffer, so this binds it and leaves it bound.
    bool complete() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
    // Rows top to bottom, as the window shows them.
    Frame Read() const {
        Frame frame{width_, height_,
                    std::vector<uint8_t>(static_cast<size_t>(width_ * height_) * 4)};
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<uint8_t> rows(frame.rgba.size());
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        const size_t row = static_cast<size_t>(width_) * 4;
        // OpenGL returns the bottom row first, so the rows are copied in reverse: with a height of
        // 560, row 0 goes to row 559.
        for (int y = 0; y < height_; ++y) {
            std::copy_n(
                rows.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)), row,
                frame.rgba.begin() +
                    static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height_ - 1 - y)));
        }
        return frame;
    }

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
};

// A landscape window stood in for by a frame of its size: the game, a camera that clears to one
// colour, shows in the middle column and nowhere else.
TEST(ColumnRenderTest, ALandscapeWindowShowsTheGameInItsMiddleColumnBetweenPlainBands) {
    std::string error;
    auto context = engine::EglContext::Create(error);
    if (!context) {
        // Without EGL the test is skipped, unless this variable is "1"; a machine meant to have
        // EGL then fails instead of passing over the test unnoticed.
        const char* required = std::getenv("FLASKSORT_REQUIRE_EGL");
        if (required && std::string(required) == "1") {
            FAIL() << error;
        }
        GTEST_SKIP() << error;
    }
    auto inner = engine::GlRenderer::Create(kAssets, error);
    ASSERT_TRUE(inner) << error;
    engine::World world;
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = kGame;

    const glm::ivec2 window{1000, 560};
    engine::ScreenColumn column = engine::ScreenColumn::Fit(window);
    // The game is told the size of the column, not of the window, so its camera works as if the
    // column were the whole screen.
    world.screen() = {column.size.x, column.size.y};
    WindowFramebuffer target(window.x, window.y);
    ASSERT_TRUE(target.complete());
    {
        // Takes over the inner renderer, leaving `inner` null. The enclosing block destroys both
        // renderers while the framebuffer and the context still exist.
        engine::GlColumnRenderer renderer(std::move(inner), kBands);
        renderer.SetWindow(window, column);
        target.Bind();
        renderer.Render(world);
        Frame frame = target.Read();

        const int left = column.origin.x;
        const int right = column.origin.x + column.size.x;
        // Rows near the top, in the middle and near the bottom: 2, 280 and 557.
        for (int y : {2, window.y / 2, window.y - 3}) {
            SCOPED_TRACE(y);
            // The samples sit a pixel or so to either side of each edge. `right` is the first
            // pixel past the column, so right - 2 is still game and right + 1 is band.
            EXPECT_TRUE(Near(frame.At(left - 2, y), Bytes(kBands), 2));
            EXPECT_TRUE(Near(frame.At(left + 1, y), Bytes(kGame), 2));
            EXPECT_TRUE(Near(frame.At(window.x / 2, y), Bytes(kGame), 2));
            EXPECT_TRUE(Near(frame.At(right - 2, y), Bytes(kGame), 2));
            EXPECT_TRUE(Near(frame.At(right + 1, y), Bytes(kBands), 2));
        }
    }
}

}  // namespace
}  // namespace rendertest
