#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.hpp"
#include "game/levels/Board.hpp"
#include "game/levels/DifficultyCurve.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/LevelDifficulty.hpp"

// Makes the levels of a catalogue as DifficultyCurve plans them. For each level it draws boards
// of the planned size (from the seed and the level's number, so the same seed makes the same
// levels) and refuses any that starts with a complete flask, that the solver cannot prove
// winnable with its fewest moves within the budget, or that repeats a level already made or
// kept (CanonicalForm). Of the candidates left it takes the one whose difficulty score stands
// where the plan's hardness asks.
class LevelGenerator {
public:
    struct Options {
        uint64_t seed = 1;
        // Boards measured for each level at most; the pick is among as many as the plan asks.
        int candidates = 16;
        // Boards drawn at most for each level before it gives up.
        int attempts = 400;
        // Proofs the catalogue check must repeat quickly: harder boards are passed over.
        size_t proofStates = 150'000;
    };

    struct Level {
        Board puzzles;
        LevelPlan plan;
        LevelDifficulty difficulty;
    };

    explicit LevelGenerator(const Options& options);

    // A level the catalogue already holds: none made later may repeat it.
    void Keep(const Board& board);
    // Level `number` (from 1), kept; nothing when no board of the planned size passed.
    std::optional<Level> Make(int number);

private:
    Board Draw(const LevelPlan& plan, engine::Random& random) const;

    Options options_;
    DifficultyMeter meter_;
    std::unordered_set<std::string> known_;
};
