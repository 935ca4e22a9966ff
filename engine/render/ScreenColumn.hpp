#pragma once
#include <glm/vec2.hpp>

namespace engine {

// The part of a window the game is drawn in. The game is laid out for phones held upright, from
// 9:21 to 9:16: a window of any other shape shows it whole in a centred column (a landscape or
// square window) or band (a very slim one), with plain bands beside it, as a desktop browser
// shows the page.
struct ScreenColumn {
    static constexpr float kWidest = 9.0f / 16.0f;
    static constexpr float kSlimmest = 9.0f / 21.0f;

    // Pixels from the window's top-left corner.
    glm::ivec2 origin{0};
    glm::ivec2 size{0};

    // The column of a window of this size in pixels; the whole window when its shape fits.
    static ScreenColumn Fit(glm::ivec2 window);

    bool Contains(glm::vec2 point) const;
    bool operator==(const ScreenColumn& other) const = default;
};

}  // namespace engine
