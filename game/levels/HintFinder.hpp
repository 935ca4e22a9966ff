#pragma once
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/Hint.hpp"
#include "game/levels/LevelSolver.hpp"

// Answers "what should I play here?" and "is this board lost?" for any board during play, with
// bonus flasks added and after undos, within a budget that keeps the answer inside one frame on
// the largest boards. The solution behind the last answer is kept, so a player who follows the
// hints gets each next one at once, still shortest.
class HintFinder {
public:
    // About 15 ms at most on a desktop core, beside the frame's own work.
    static constexpr LevelSolver::Limits kFrameLimits{.exactStates = 25'000,
                                                      .fallbackStates = 15'000};

    explicit HintFinder(LevelSolver::Limits limits = kFrameLimits) : solver_(limits) {}

    Hint Find(const Board& board);

    // No legal move is left, or the search proved that no solution exists. A board the search
    // could not decide in time is not lost.
    bool IsLost(const Board& board) { return Find(board).verdict == Hint::Verdict::Lost; }

    // The boards it has handed to the solver: the searches its answers cost.
    size_t Searches() const { return searches_; }

private:
    Hint FromPath(size_t step) const;
    Hint Closest(const Board& board);

    LevelSolver solver_;
    // The boards along the last solution found, from the board it was found for, and its moves.
    std::vector<Board> path_;
    std::vector<LevelMove> solution_;
    bool optimal_ = false;
    size_t searches_ = 0;
};
