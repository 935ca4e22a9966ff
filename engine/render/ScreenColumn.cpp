/*
 * Trims a window's width or height until its aspect lies within the supported range, centres what
 * is left, and tests points against it.
 */
#include "engine/render/ScreenColumn.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ScreenColumn ScreenColumn::Fit(glm::ivec2 window) {
    ScreenColumn column{{0, 0}, window};
    // An empty window is returned as it is, which also keeps the division below from a zero
    // height.
    if (window.x <= 0 || window.y <= 0) {
        return column;
    }
    float aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
    // 1920x1080 has aspect 1.78, so the width becomes 1080 * 9/16 = 607.5, rounded to 608, and the
    // origin x 656.
    if (aspect > kWidest) {
        column.size.x =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(window.y) * kWidest)));
    } else if (aspect < kSlimmest) {
        column.size.y =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(window.x) / kSlimmest)));
    }
    column.origin = (window - column.size) / 2;
    return column;
}

bool ScreenColumn::Contains(glm::vec2 point) const {
    return point.x >= static_cast<float>(origin.x) && point.y >= static_cast<float>(origin.y) &&
           point.x < static_cast<float>(origin.x + size.x) &&
           point.y < static_cast<float>(origin.y + size.y);
}

}  // namespace engine
