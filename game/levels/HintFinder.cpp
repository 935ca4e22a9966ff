#include "game/levels/HintFinder.hpp"

#include <algorithm>
#include <limits>

#include "game/levels/LevelRules.hpp"

Hint HintFinder::Find(const Board& board) {
    if (LevelRules::IsSolved(board)) {
        return {.verdict = Hint::Verdict::Solved, .optimal = true, .movesLeft = 0};
    }
    // Along the kept solution, the rest of a shortest solution is still a shortest one.
    auto known = std::find(path_.begin(), path_.end(), board);
    if (known != path_.end() && static_cast<size_t>(known - path_.begin()) < solution_.size()) {
        return FromPath(static_cast<size_t>(known - path_.begin()));
    }
    if (!LevelRules::AnyLegalMove(board)) {
        return {};
    }
    ++searches_;
    SolveResult result = solver_.Solve(board);
    switch (result.status) {
        case SolveResult::Status::Solvable: {
            path_.assign(1, board);
            for (const LevelMove& move : result.solution) {
                path_.push_back(path_.back());
                LevelRules::Move(path_.back(), move);
            }
            solution_ = result.solution;
            optimal_ = result.optimal;
            return FromPath(0);
        }
        case SolveResult::Status::Unsolvable:
            return {};
        case SolveResult::Status::GaveUp:
        case SolveResult::Status::Invalid:
            break;
    }
    return Closest(board);
}

Hint HintFinder::FromPath(size_t step) const {
    // In a solution of 12 moves, the board at step 3 has 9 left.
    return {.verdict = Hint::Verdict::Move,
            .move = solution_[step],
            .optimal = optimal_,
            .movesLeft = static_cast<int>(solution_.size() - step)};
}

// Without a solution in time, the legal move after which the fewest moves may remain.
Hint HintFinder::Closest(const Board& board) {
    std::vector<LevelMove> moves = LevelRules::LegalMoves(board);
    Hint hint{.verdict = Hint::Verdict::Move, .move = moves.front()};
    int closest = std::numeric_limits<int>::max();
    for (const LevelMove& move : moves) {
        Board next = board;
        LevelRules::Move(next, move);
        int estimate = solver_.Estimate(next);
        if (estimate >= 0 && estimate < closest) {
            closest = estimate;
            hint.move = move;
        }
    }
    return hint;
}
