// A level file as an author (or a broken download) may write it: read, held to the rules, and
// solved when the rules pass, within a small budget, without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/json/JsonReader.hpp"
#include "fuzz/JsonMutator.hpp"
#include "game/configs/LevelConfig.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;
    engine::ScopedLogRecorder quiet;
    std::string error;
    engine::JsonReader file("Level 1.json",
                            std::string_view(reinterpret_cast<const char*>(data), size), error);
    std::optional<std::vector<std::string>> puzzles = LevelCatalogue::ReadPuzzles(file);
    if (!puzzles) {
        return 0;
    }
    LevelConfig level("Level 1", *puzzles);
    Zolvan::GameConfig config("GameConfig");
    config.levels = {&level};
    config.Check();
    if (LevelCatalogue::FindProblems(*puzzles, LevelRules::kDefaultMaxColors).empty()) {
        static LevelSolver solver({.exactStates = 20000, .fallbackStates = 0});
        solver.Solve(*puzzles);
    }
    return 0;
}
