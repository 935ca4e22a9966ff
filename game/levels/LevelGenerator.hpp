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
// kept (CanonicalForm), or that reads as another kind than planned (BoardKinds::Of). Of the
// candidates left it takes the one whose difficulty score stands
// where the plan's hardness asks.
class LevelGenerator {
public:
    struct Options {
        uint64_t seed = 1;
        // Boards measured for each level at most; the pick is among as many as the plan asks.
        int candidates = 64;
        // Boards drawn at most for each level before it gives up: few boards of the tight kinds
        // can be won at all, and a board that cannot is soon proven so.
        int attempts = 3000;
        // Proofs the catalogue check must repeat quickly: harder boards are passed over.
        size_t proofStates = 150'000;
        // Threads that measure candidates side by side. The levels made do not depend on it:
        // candidates are drawn and taken in the same order however many measure them.
        int threads = 1;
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
    // A level of the kind and size `plan` asks for, drawn and measured from `seed` alone (the
    // same plan and seed make the same level), kept.
    std::optional<Level> Make(const LevelPlan& plan, uint64_t seed);

    // One board of the plan's kind and size at random, not yet checked for anything.
    static Board Draw(const LevelPlan& plan, engine::Random& random);

private:
    std::optional<Level> Make(const LevelPlan& plan, uint64_t drawSeed, uint64_t measureSeed);
    // The measures of each board (nothing for one whose proof failed), on the threads asked for.
    std::vector<std::optional<LevelDifficulty>> MeasureAll(const std::vector<Board>& boards,
                                                           uint64_t seed);

    Options options_;
    // One meter a thread.
    std::vector<DifficultyMeter> meters_;
    std::unordered_set<std::string> known_;
};
