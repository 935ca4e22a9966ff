#pragma once
// A headless renderer shared by the tests of one executable (starting EGL and baking the font
// once), a small screen, and tolerant reads of the frame drawn.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>

#include "engine/core/World.hpp"
#include "engine/platform/egl/HeadlessRenderer.hpp"

namespace rendertest {

inline const std::string kAssets = std::string(FLASKSORT_SOURCE_DIR) + "/assets";

// One frame read back: colours as 0..255 integers.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    glm::ivec3 At(int x, int y) const {
        size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    glm::ivec3 At(glm::vec2 point) const {
        return At(static_cast<int>(point.x), static_cast<int>(point.y));
    }
};

inline bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

inline glm::ivec3 Bytes(glm::vec4 color) {
    return glm::ivec3(glm::round(glm::vec3(color) * 255.0f));
}

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        renderer_ = engine::HeadlessRenderer::Create(kAssets, error);
        startError_ = error;
    }
    static void TearDownTestSuite() { renderer_.reset(); }

    void SetUp() override {
        if (!renderer_) {
            // Machines without any EGL implementation cannot draw; the reason is shown. Where
            // drawing is expected (CI), FLASKSORT_REQUIRE_EGL=1 turns the skip into a failure.
            const char* required = std::getenv("FLASKSORT_REQUIRE_EGL");
            if (required && std::string(required) == "1") {
                FAIL() << startError_;
            }
            GTEST_SKIP() << startError_;
        }
        world.screen() = {216, 384};
    }

    engine::HeadlessRenderer& renderer() { return *renderer_; }

    Frame Draw() {
        renderer_->Render(world);
        Frame frame;
        EXPECT_TRUE(renderer_->ReadPixels(frame.rgba, frame.width, frame.height));
        return frame;
    }

    engine::World world;

private:
    static inline std::unique_ptr<engine::HeadlessRenderer> renderer_;
    static inline std::string startError_;
};

}  // namespace rendertest
