#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/LevelMove.hpp"

// `flasksort levels readings`: the traps and one-safe-move positions of the catalogue counted
// under every reading of their definition that a measure could take (which legal moves count as
// choices, which positions along which solution, how strictly "at most half", how sure
// "winnable" is), as means over the groups of levels the difficulty goals speak of. It is how
// a figure from another measure is matched to ours: the reading whose row reproduces it is the
// one that measure took.

namespace TrapReadings {

// Which of a position's legal moves a reading counts as choices.
enum class Choices {
    // Every legal move.
    Legal,
    // One a distinct board it leads to: moves into several empty flasks, or out of flasks that
    // hold the same balls, are one choice.
    Distinct,
    // Distinct, leaving out moving a ball of a one-colour flask into an empty one (a shuffle
    // that changes nothing a player cares about). A completed flask is one colour: its balls
    // can go nowhere else.
    NoShuffle,
};
constexpr int kChoices = 3;

// The legal moves of `board` a reading counts, one a choice.
std::vector<LevelMove> ChoicesOf(const Board& board, Choices choices);

// One position along a solution: its choices, for each kind of choice, and what it took to
// prove each losing one lost (the boards an exhaustive search visits; a board no search here
// could decide counts as winnable and is not listed). A search with a smaller budget that
// counts an undecided board as winnable sees the losing choices that cost no more than it.
struct Position {
    int choices[kChoices] = {};
    std::vector<size_t> lost[kChoices];
};

}  // namespace TrapReadings

// Prints the readings' table (markdown) for the catalogue in `assets`, measured on `threads`
// threads. Returns the exit status.
int PrintTrapReadings(const std::filesystem::path& assets, int threads);
