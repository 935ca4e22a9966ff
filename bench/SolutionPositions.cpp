/*
 * Solves the start board once, then replays the moves on a copy, sampling the board before every
 * fifth move.
 */
#include "SolutionPositions.hpp"

#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace bench {

std::vector<Board> SolutionPositions(const Board& start, int bonusFlasks) {
    Board board = start;
    const SolveResult solution = LevelSolver().Solve(board);
    std::vector<Board> positions;
    for (size_t step = 0; step < solution.solution.size(); ++step) {
        // A 12-move solution is sampled at steps 0, 5 and 10; the finished board is never added.
        if (step % 5 == 0) {
            Board position = board;
            for (int bonus = 0; bonus <= bonusFlasks; ++bonus) {
                positions.push_back(position);
                position.emplace_back();
            }
        }
        LevelRules::Move(board, solution.solution[step]);
    }
    return positions;
}

}  // namespace bench
