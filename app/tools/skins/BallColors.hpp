#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/ColorScience.hpp"

// What the balls of each ball skin look like once drawn, and whether they stay apart.
//
// The authored colour is not what reaches the eye: light and shadow, the glass around the ball
// and the highlight all move it. So every palette entry is painted on a ball of the real board
// and drawn by the headless renderer, and the colours are read back from the frame.

// One palette entry as drawn (sRGB, 0 to 1): its lit upper half and its shaded lower half, each
// the mean in linear light of the ball's pixels there without the highlight and the glass's
// streaks.
struct SeenBallColor {
    glm::vec3 lit{0.0f};
    glm::vec3 shaded{0.0f};
};

struct BallSkinColors {
    std::string skin;
    std::vector<SeenBallColor> colors;  // by palette entry
};

// Draws every palette entry of every ball skin of the content in `assetsDir` on the first
// level's board, on a phone-sized screen: the bottom ball of the flask nearest the middle of the
// screen, with no ball above it. Nothing when the content or the renderer cannot start (`error`
// says why).
std::optional<std::vector<BallSkinColors>> MeasureBallSkins(const std::string& assetsDir,
                                                            std::string& error);

// The colours a level may use must stay apart: those of any level up to `colors` colours (the
// palette's first entries, which the colouring keeps few-colour levels to) at least `least` apart
// in CIEDE2000, in the ball's lit or shaded half, for one kind of vision.
struct BallColorRule {
    engine::ColorScience::Vision vision;
    bool shaded;
    int colors;
    float least;
};

// The largest boards use every entry of a palette together: 14 colours.
inline constexpr int kLargestBoardColors = 14;

// Any level up to 7 colours reads at a glance in normal vision, lit and in shadow, and stays
// clearly apart for a viewer without one kind of cone; on the largest boards every pair still
// differs plainly in normal vision. Past seven colours the deficiencies are only reported
// (`least` 0): no palette of 14 stays apart for them, which is what the symbols are for.
inline constexpr BallColorRule kBallColorRules[] = {
    {engine::ColorScience::Vision::Normal, false, 7, 25.0f},
    {engine::ColorScience::Vision::Normal, true, 7, 20.0f},
    {engine::ColorScience::Vision::Normal, false, kLargestBoardColors, 20.0f},
    {engine::ColorScience::Vision::Normal, true, kLargestBoardColors, 20.0f},
    {engine::ColorScience::Vision::Protanopia, false, 7, 10.0f},
    {engine::ColorScience::Vision::Protanopia, true, 7, 10.0f},
    {engine::ColorScience::Vision::Deuteranopia, false, 7, 10.0f},
    {engine::ColorScience::Vision::Deuteranopia, true, 7, 10.0f},
    {engine::ColorScience::Vision::Tritanopia, false, 7, 10.0f},
    {engine::ColorScience::Vision::Tritanopia, true, 7, 10.0f},
    {engine::ColorScience::Vision::Protanopia, false, kLargestBoardColors, 0.0f},
    {engine::ColorScience::Vision::Protanopia, true, kLargestBoardColors, 0.0f},
    {engine::ColorScience::Vision::Deuteranopia, false, kLargestBoardColors, 0.0f},
    {engine::ColorScience::Vision::Deuteranopia, true, kLargestBoardColors, 0.0f},
    {engine::ColorScience::Vision::Tritanopia, false, kLargestBoardColors, 0.0f},
    {engine::ColorScience::Vision::Tritanopia, true, kLargestBoardColors, 0.0f},
};

// The two palette entries (0-based) among the first `colors` that look most alike.
struct ClosestColors {
    int first = -1;
    int second = -1;
    float difference = 0.0f;
};
ClosestColors Closest(const BallSkinColors& skin, engine::ColorScience::Vision vision, bool shaded,
                      int colors);
