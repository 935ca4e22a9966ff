#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelMove.hpp"

class BallComponent;
class FlaskComponent;

// The rules every level obeys, shared by the game's moves, the loader, the level tools and the
// solver. A level is its flask strings: bottom ball first, one character per ball, "" for an
// empty flask.
namespace LevelRules {

// Balls a flask holds; also how many balls of each colour a level has.
constexpr int kFlaskCapacity = 4;
// Colours the ball skins offer until the skin catalogue says otherwise.
constexpr int kDefaultMaxColors = 14;
// Flasks a level may start with, and bonus flasks a player may add to them: the board's layout
// shows up to 19 flasks in its larger view with every one of them on screen and tappable.
constexpr int kMaxFlasks = 16;
constexpr int kMaxBonusFlasks = 3;

// The move rule: a ball may be dropped into an empty flask, or onto a ball of its own colour in
// a flask that has room and is not complete. `top` is not read when the flask is empty.
constexpr bool MayDrop(int ball, int count, int capacity, int top, bool complete) {
    return count == 0 || (!complete && count < capacity && top == ball);
}
// The rule on the live board: may the lifted `ball` be dropped into `target`?
bool MayDrop(const BallComponent& ball, const FlaskComponent& target);

// The rule on level strings: may the top ball of `move.from` go into `move.to`? False for a
// flask index outside the board, an empty source or the same flask twice.
bool CanMove(const std::vector<std::string>& puzzles, LevelMove move);
// Plays a move that CanMove allows.
void Move(std::vector<std::string>& puzzles, LevelMove move);
// Every move CanMove allows, by source flask, then target flask.
std::vector<LevelMove> LegalMoves(const std::vector<std::string>& puzzles);
// Whether CanMove allows any move at all.
bool AnyLegalMove(const std::vector<std::string>& puzzles);

// The board as level strings, a letter per colour slot ('a' for slot 0), from each flask's
// colour slots bottom first...
std::vector<std::string> Puzzles(const std::vector<std::vector<int>>& slots);
// ...or from the live board, flasks in board order. A lifted ball is still its flask's top ball.
std::vector<std::string> Puzzles(const std::vector<FlaskComponent*>& flasks);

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
