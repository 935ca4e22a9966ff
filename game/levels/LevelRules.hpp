#pragma once
#include <string_view>
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/LevelMove.hpp"

// The rules every level obeys, shared by the game's moves, the loader, the level tools and the
// solver, on boards.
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

// The rule on a board: may the top ball of `move.from` go into `move.to`? False for a
// flask index outside the board, an empty source or the same flask twice.
bool CanMove(const Board& board, LevelMove move);
// Plays a move that CanMove allows.
void Move(Board& board, LevelMove move);
// Every move CanMove allows, by source flask, then target flask.
std::vector<LevelMove> LegalMoves(const Board& board);
// Whether CanMove allows any move at all.
bool AnyLegalMove(const Board& board);

// The board of each flask's colour slots, bottom first, a letter per slot ('a' for slot 0).
Board BoardOf(const std::vector<std::vector<int>>& slots);

struct ColourCount {
    char colour;
    int count;
};

// Every colour of the level with its number of balls, in order of first appearance (strings in
// order, each from its bottom ball), which is also the colour's slot.
std::vector<ColourCount> CountColours(const Board& board);

// Full and of one colour.
bool IsComplete(std::string_view flask);
// Every flask complete or empty.
bool IsSolved(const Board& board);

}  // namespace LevelRules
