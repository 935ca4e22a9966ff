#pragma once
#include <string>
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/LevelMove.hpp"

// The fewest moves from `board` into a position with no way out (no legal move, or none that
// leads to a solution), trying every line of play up to `depth` moves; empty when there is none
// that close. For the tests and the pictures that need a player to get stuck.
std::vector<LevelMove> WayIntoADeadEnd(const Board& board, int depth);
