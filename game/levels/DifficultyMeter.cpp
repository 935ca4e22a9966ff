#include "game/levels/DifficultyMeter.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/levels/GreedyPlayer.hpp"
#include "game/levels/LevelRules.hpp"

namespace {

// The greedy player gets this many times the fewest moves before it counts as stuck.
constexpr int kGreedyShare = 3;

// Balls of other colours that lie above the most deeply buried colour's balls, in every flask
// from that colour's lowest ball up.
int Burial(const Board& board) {
    int deepest = 0;
    for (const LevelRules::ColourCount& colour : LevelRules::CountColours(board)) {
        int above = 0;
        for (const std::string& flask : board) {
            const size_t lowest = flask.find(colour.colour);
            if (lowest == std::string::npos) {
                continue;
            }
            for (size_t i = lowest + 1; i < flask.size(); ++i) {
                above += flask[i] != colour.colour ? 1 : 0;
            }
        }
        deepest = std::max(deepest, above);
    }
    return deepest;
}

}  // namespace

DifficultyMeter::DifficultyMeter(size_t proofStates)
    : proof_({.exactStates = proofStates, .fallbackStates = 0}),
      quick_({.exactStates = 2'000, .fallbackStates = 20'000}),
      sure_({.exactStates = 1'000, .fallbackStates = kSureStates}) {}

std::optional<SolveResult> DifficultyMeter::Prove(const Board& board) {
    SolveResult result = proof_.Solve(board);
    if (result.status != SolveResult::Status::Solvable || !result.optimal) {
        return std::nullopt;
    }
    return result;
}

bool DifficultyMeter::Winnable(const Board& board) {
    auto [known, added] = winnable_.try_emplace(board, true);
    if (added) {
        SolveResult::Status status = quick_.Solve(board).status;
        if (status == SolveResult::Status::GaveUp) {
            // A board the quick search cannot decide is asked again at length: counted winnable
            // unproven, it would hide a trap (a lost board needs every board it reaches seen).
            status = sure_.Solve(board).status;
        }
        known->second = status != SolveResult::Status::Unsolvable;
    }
    return known->second;
}

void DifficultyMeter::WalkSolution(const Board& start, const std::vector<LevelMove>& solution,
                                   LevelDifficulty& difficulty) {
    Board board = start;
    // Every board along a proven solution can be won, the one it started from too.
    std::vector<Board> path{board};
    for (LevelMove move : solution) {
        LevelRules::Move(board, move);
        path.push_back(board);
    }
    for (const Board& on : path) {
        winnable_[on] = true;
    }
    size_t options = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const std::vector<LevelMove> moves = LevelRules::LegalMoves(path[i]);
        int winning = 0;
        for (LevelMove move : moves) {
            Board after = path[i];
            LevelRules::Move(after, move);
            winning += Winnable(after) ? 1 : 0;
        }
        options += moves.size();
        difficulty.traps += 2 * winning <= static_cast<int>(moves.size()) ? 1 : 0;
        difficulty.oneSafeMoves += winning == 1 ? 1 : 0;
    }
    difficulty.branching =
        solution.empty() ? 0.0
                         : static_cast<double>(options) / static_cast<double>(solution.size());
}

std::optional<LevelDifficulty> DifficultyMeter::Measure(const Board& start, uint64_t seed) {
    std::optional<SolveResult> proof = Prove(start);
    if (!proof) {
        return std::nullopt;
    }
    winnable_.clear();
    LevelDifficulty difficulty;
    difficulty.moves = proof->moves;
    difficulty.states = proof->statesSearched;
    difficulty.burial = Burial(start);
    difficulty.greedyWins = GreedyPlayerWins(start, kGreedyShare * difficulty.moves);
    WalkSolution(start, proof->solution, difficulty);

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
    difficulty.score = LevelDifficulty::Score(difficulty);
    return difficulty;
}
