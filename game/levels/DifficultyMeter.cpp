#include "game/levels/DifficultyMeter.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/levels/LevelRules.hpp"

DifficultyMeter::DifficultyMeter(size_t proofStates)
    : proof_({.exactStates = proofStates, .fallbackStates = 0}),
      quick_({.exactStates = 2'000, .fallbackStates = 20'000}) {}

std::optional<SolveResult> DifficultyMeter::Prove(const Board& board) {
    SolveResult result = proof_.Solve(board);
    if (result.status != SolveResult::Status::Solvable || !result.optimal) {
        return std::nullopt;
    }
    return result;
}

bool DifficultyMeter::Winnable(const Board& board) {
    return quick_.Solve(board).status != SolveResult::Status::Unsolvable;
}

std::optional<LevelDifficulty> DifficultyMeter::Measure(const Board& start, uint64_t seed) {
    std::optional<SolveResult> proof = Prove(start);
    if (!proof) {
        return std::nullopt;
    }
    LevelDifficulty difficulty;
    difficulty.moves = proof->moves;
    difficulty.states = proof->statesSearched;

    const std::vector<LevelMove> firstMoves = LevelRules::LegalMoves(start);
    int winning = 0;
    for (const LevelMove& move : firstMoves) {
        Board after = start;
        LevelRules::Move(after, move);
        winning += Winnable(after) ? 1 : 0;
    }
    difficulty.winningFirstMoves =
        firstMoves.empty() ? 1.0
                           : static_cast<double>(winning) / static_cast<double>(firstMoves.size());

    // A board from which the level cannot be won never leads back to one that can, so it is
    // enough to ask where each game ends.
    engine::Random random(seed);
    const int length = std::max(1, difficulty.moves / kGameShare);
    int deadEnds = 0;
    for (int game = 0; game < kGames; ++game) {
        Board board = start;
        LevelMove last{-1, -1};
        for (int step = 0; step < length && !LevelRules::IsSolved(board); ++step) {
            std::vector<LevelMove> moves = LevelRules::LegalMoves(board);
            // A random player does not take back the move just made, unless nothing else is left.
            if (moves.size() > 1) {
                std::erase(moves, LevelMove{last.to, last.from});
            }
            if (moves.empty()) {
                break;
            }
            last = moves[static_cast<size_t>(random.Range(0, static_cast<int>(moves.size())))];
            LevelRules::Move(board, last);
        }
        deadEnds += !LevelRules::IsSolved(board) && !Winnable(board) ? 1 : 0;
    }
    difficulty.deadEndRate = static_cast<double>(deadEnds) / kGames;
    difficulty.score = LevelDifficulty::Score(difficulty.moves, difficulty.states,
                                              difficulty.winningFirstMoves, difficulty.deadEndRate);
    return difficulty;
}
