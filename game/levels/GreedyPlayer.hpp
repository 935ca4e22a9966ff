#pragma once

#include "game/levels/Board.hpp"

// A player who never plans: each turn takes the first legal move (by source, then target) that
// completes a flask, else the first that puts a ball on its own colour, else the first move at
// all, never back to a board already seen. Wins or gets stuck within `maxMoves`.
bool GreedyPlayerWins(const Board& start, int maxMoves);
