#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/Board.hpp"
#include "game/levels/LevelDifficulty.hpp"
#include "game/levels/LevelSolver.hpp"

// Measures a level's difficulty with the solver (LevelDifficulty). Random play comes from the
// seed it is given, so the same level and seed measure the same.
class DifficultyMeter {
public:
    // Random games played for the dead-end rate, each a quarter as long as the fewest moves: long
    // enough to walk into the traps of a hard board, short enough that an easy one survives.
    static constexpr int kGames = 64;
    static constexpr int kGameShare = 4;
    // Boards the long search for winnable may visit: ten times what the costliest lost board
    // along the shipped levels' solutions needs (about 150,000).
    static constexpr size_t kSureStates = 1'500'000;

    // A proof of the fewest moves may search `proofStates` boards.
    explicit DifficultyMeter(size_t proofStates = LevelSolver::Limits{}.exactStates);

    // The solver's proof of the fewest moves; nothing unless it proved them within the budget.
    std::optional<SolveResult> Prove(const Board& board);
    // Every measure; nothing unless the fewest moves are proven within the budget.
    std::optional<LevelDifficulty> Measure(const Board& start, uint64_t seed);

private:
    // Whether the level can still be won from `board`: by a quick search, then, for the few
    // boards it cannot decide, by a long one. A board neither decides counts as winnable: the
    // rates never call a board lost without proof.
    bool Winnable(const Board& board);
    // The traps, one-safe-move positions and branching along `solution`.
    void WalkSolution(const Board& start, const std::vector<LevelMove>& solution,
                      LevelDifficulty& difficulty);

    LevelSolver proof_;
    LevelSolver quick_;
    LevelSolver sure_;
    // What Winnable answered for the level being measured: play reaches the same boards often.
    std::map<Board, bool> winnable_;
};
