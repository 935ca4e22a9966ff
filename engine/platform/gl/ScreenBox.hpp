#pragma once
#include <glm/glm.hpp>

namespace engine {

// A screen rectangle in pixels, y down (the UI's), empty until something is put in it.
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{-1.0f};

    bool empty() const { return max.x < min.x || max.y < min.y; }
    // The whole pixels it touches on a screen of `screen` pixels, in GL's terms: x and y from the
    // bottom left, width and height.
    glm::ivec4 Scissor(glm::ivec2 screen) const {
        const glm::ivec2 low = glm::clamp(glm::ivec2(glm::floor(min)), glm::ivec2(0), screen);
        const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil(max)), glm::ivec2(0), screen);
        return {low.x, screen.y - high.y, high.x - low.x, high.y - low.y};
    }
};

}  // namespace engine
