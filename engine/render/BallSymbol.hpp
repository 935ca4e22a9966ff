#pragma once

namespace engine {

// The marks a ball can carry for players who tell colours apart poorly: a simple shape facing the
// viewer, where a ball resting on this one cannot cover it (the middle of a ball seen level, the
// upper part of what shows of it seen from above), light on a dark ball and dark on a light one. A
// renderer draws the mark whose number its float property kBallSymbolProperty holds; 0, or no such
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
    Spots,  // three small dots
    Bars,
    Crescent,
    Chevron,
    BowTie,
};

constexpr int kBallSymbolCount = 14;
constexpr const char* kBallSymbolProperty = "_Symbol";

}  // namespace engine
