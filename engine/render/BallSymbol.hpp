#pragma once

namespace engine {

// The marks a ball can carry for players who tell colours apart poorly: a simple shape over the
// ball's middle, facing the viewer, light on a dark ball and dark on a light one. A renderer
// draws the mark whose number its float property kBallSymbolProperty holds; 0, or no such
// property, draws none.
enum class BallSymbol : int {
    None = 0,
    Dot,
    Ring,
    Triangle,
    Square,
    Diamond,
    Star,
    Cross,
    Plus,
    Heart,
    Hexagon,
    Bars,
    Crescent,
};

constexpr int kBallSymbolCount = 12;
constexpr const char* kBallSymbolProperty = "_Symbol";

}  // namespace engine
