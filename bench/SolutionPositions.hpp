#pragma once
#include <vector>

#include "game/levels/Board.hpp"

namespace bench {

// The boards a player meets on the way through `start`: every fifth position along a shortest
// solution of it, each as it stands and then with one more empty bonus flask at a time, up to
// `bonusFlasks` more, in that order (the first is `start` itself). Empty when it has no solution.
std::vector<Board> SolutionPositions(const Board& start, int bonusFlasks);

}  // namespace bench
