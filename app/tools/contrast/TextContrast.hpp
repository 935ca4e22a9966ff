#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class HeadlessRenderer;
class World;
}  // namespace engine

// How well each text on screen stands out from what is behind it, as WCAG 2.2 measures it: the
// contrast ratio of the relative luminances, (L1 + 0.05) / (L2 + 0.05), at least 4.5 for body
// text and 3 for large text (14 pt bold, 18.66 CSS pixels, or larger: the game's font is bold).
//
// Read from the frame, not from the authored colours: the frame is drawn twice, with every text
// and with none, and where a text's box differs are its letters. Their colour is that of the
// letters' cores (the pixels that differ most, where no edge blends in); what is behind them is
// the second frame at the same pixels, which may be a picture or the board, so each of those
// pixels is compared and the ratio is the one that 95 % of them reach.
struct TextContrast {
    std::string name;  // the text's object name
    std::string text;
    float cssPixels = 0.0f;  // the font's size in CSS pixels
    bool large = false;
    glm::vec3 ink{0.0f};     // the letters as drawn, sRGB 0 to 1
    glm::vec3 behind{0.0f};  // the pixel behind them at the ratio reported
    float ratio = 1.0f;

    float Least() const { return large ? 3.0f : 4.5f; }
    bool Meets() const { return ratio >= Least(); }
};

// WCAG's contrast ratio of two sRGB colours (0 to 1), 1 to 21.
float ContrastRatio(glm::vec3 a, glm::vec3 b);

// Every visible text of the world's screen with letters drawn, in draw order, but those another
// screen lies over (the level's HUD under the settings' dim); `pixelRatio` is
// the screen's device pixels per CSS pixel. Empty, with `error` set, when no frame could be drawn.
std::vector<TextContrast> MeasureTextContrast(engine::World& world,
                                              engine::HeadlessRenderer& renderer, float pixelRatio,
                                              std::string& error);
