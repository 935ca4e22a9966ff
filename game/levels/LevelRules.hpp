#pragma once
#include <string>
#include <string_view>
#include <vector>

// The rules every level obeys, shared by the loader, the level tools and the solver. A level is
// its flask strings: bottom ball first, one character per ball, "" for an empty flask.
namespace LevelRules {

// Balls a flask holds; also how many balls of each colour a level has.
constexpr int kFlaskCapacity = 4;
// Colours the ball skins offer until the skin catalogue says otherwise.
constexpr int kDefaultMaxColors = 12;
// Flasks a level may start with, and bonus flasks a player may add to them: the board's layout
// shows up to 19 flasks in its larger view with every one of them on screen and tappable.
constexpr int kMaxFlasks = 16;
constexpr int kMaxBonusFlasks = 3;

struct ColourCount {
    char colour;
    int count;
};

// Every colour of the level with its number of balls, in order of first appearance (strings in
// order, each from its bottom ball), which is also the colour's slot.
std::vector<ColourCount> CountColours(const std::vector<std::string>& puzzles);

// Full and of one colour.
bool IsComplete(std::string_view flask);
// Every flask complete or empty.
bool IsSolved(const std::vector<std::string>& puzzles);

}  // namespace LevelRules
