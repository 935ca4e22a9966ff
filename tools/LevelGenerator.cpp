// Writes the shipped levels: assets/levels/Level N.json and catalogue.json. Every level comes
// from a fixed seed, so running it again gives the same files. A level is kept only when the
// solver proves it solvable within a small search, no flask starts complete, and its fewest
// moves lie in the band that the difficulty curve asks of its place in the catalogue.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/json/Json.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/levels/LevelRules.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

constexpr uint64_t kSeed = 0xF1A5C5027ULL;
constexpr int kAttempts = 4000;
// Proofs the game's own check must repeat quickly; harder boards are passed over.
constexpr size_t kStateBudget = 200'000;

// A run of levels with the same board size; the move floor rises from `lowMoves` on its first
// level to `highMoves` on its last, and a level may take at most `slack` moves more.
struct Tier {
    int lastLevel;
    int colours;
    int flasks;
    int lowMoves;
    int highMoves;
    // Tutorials start from the solved board and are scrambled a little, so they stay short;
    // the rest are full flasks shuffled at random.
    bool scrambled;
    int slack;
};

constexpr Tier kTiers[] = {
    {1, 2, 3, 3, 3, true, 1},       {2, 3, 5, 5, 6, true, 0},       {6, 3, 5, 7, 10, false, 0},
    {12, 4, 6, 11, 14, false, 0},   {20, 5, 7, 15, 18, false, 0},   {30, 6, 8, 19, 22, false, 0},
    {42, 7, 9, 23, 26, false, 0},   {54, 8, 10, 27, 30, false, 0},  {66, 9, 11, 31, 35, false, 0},
    {78, 10, 12, 36, 39, false, 0}, {92, 11, 13, 40, 44, false, 0}, {120, 12, 14, 45, 50, false, 0},
};

using Level = std::vector<std::string>;

Level Shuffled(engine::Random& random, int colours, int flasks) {
    std::string balls;
    for (int colour = 0; colour < colours; ++colour) {
        balls += std::string(LevelRules::kFlaskCapacity, static_cast<char>('a' + colour));
    }
    for (int i = static_cast<int>(balls.size()) - 1; i > 0; --i) {
        std::swap(balls[i], balls[random.Range(0, i + 1)]);
    }
    Level level(flasks);
    for (int colour = 0; colour < colours; ++colour) {
        level[colour] =
            balls.substr(colour * LevelRules::kFlaskCapacity, LevelRules::kFlaskCapacity);
    }
    return level;
}

// Random moves played backwards from the solved board: each one could be undone by a legal move.
Level Scrambled(engine::Random& random, int colours, int flasks) {
    Level level(flasks);
    for (int colour = 0; colour < colours; ++colour) {
        level[colour] = std::string(LevelRules::kFlaskCapacity, static_cast<char>('a' + colour));
    }
    int steps = random.Range(2, 3 * colours + 1);
    for (int step = 0; step < steps; ++step) {
        int from = random.Range(0, flasks);
        int to = random.Range(0, flasks);
        std::string& source = level[from];
        if (from == to || source.empty() ||
            level[to].size() >= static_cast<size_t>(LevelRules::kFlaskCapacity)) {
            continue;
        }
        char ball = source.back();
        bool undoable = source.size() == 1 || source[source.size() - 2] == ball;
        if (undoable) {
            source.pop_back();
            level[to] += ball;
        }
    }
    return level;
}

// Letters in order of first appearance, so the files read a, b, c...
Level Relabelled(const Level& level) {
    auto colours = LevelRules::CountColours(level);
    Level relabelled = level;
    for (std::string& flask : relabelled) {
        for (char& ball : flask) {
            for (size_t slot = 0; slot < colours.size(); ++slot) {
                if (colours[slot].colour == ball) {
                    ball = static_cast<char>('a' + slot);
                    break;
                }
            }
        }
    }
    return relabelled;
}

bool AnyComplete(const Level& level) {
    for (const std::string& flask : level) {
        if (LevelRules::IsComplete(flask)) {
            return true;
        }
    }
    return false;
}

bool WriteLevel(const std::filesystem::path& file, const Level& level) {
    engine::Json puzzles = engine::Json::Array();
    for (const std::string& flask : level) {
        puzzles.Push(engine::Json::String(flask));
    }
    engine::Json json = engine::Json::Object();
    json.Set("puzzles", std::move(puzzles));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json.Dump() << "\n";
    return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flasksort_levelgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    std::filesystem::create_directories(assets / "levels");
    LevelSolver solver({.exactStates = kStateBudget, .fallbackStates = 0});
    std::vector<std::string> names;
    int first = 1;
    for (const Tier& tier : kTiers) {
        for (int number = first; number <= tier.lastLevel; ++number) {
            int span = tier.lastLevel - first;
            int floor = span == 0
                            ? tier.lowMoves
                            : tier.lowMoves +
                                  ((tier.highMoves - tier.lowMoves) * (number - first) * 2 + span) /
                                      (2 * span);
            engine::Random random(kSeed + static_cast<uint64_t>(number) * 0x9E3779B97F4A7C15ULL);
            bool kept = false;
            for (int attempt = 0; attempt < kAttempts && !kept; ++attempt) {
                Level level = tier.scrambled ? Scrambled(random, tier.colours, tier.flasks)
                                             : Shuffled(random, tier.colours, tier.flasks);
                if (LevelRules::IsSolved(level) || AnyComplete(level)) {
                    continue;
                }
                SolveResult result = solver.Solve(level);
                if (result.status != SolveResult::Status::Solvable || result.moves < floor ||
                    result.moves > floor + tier.slack) {
                    continue;
                }
                std::string name = "Level " + std::to_string(number);
                if (!WriteLevel(assets / "levels" / (name + ".json"), Relabelled(level))) {
                    std::fprintf(stderr, "%s: cannot write the file\n", name.c_str());
                    return 1;
                }
                std::printf("%s: %d colours, %d flasks, %d moves, %zu states\n", name.c_str(),
                            tier.colours, tier.flasks, result.moves, result.statesSearched);
                names.push_back(name);
                kept = true;
            }
            if (!kept) {
                std::fprintf(stderr, "Level %d: no board of %d colours needs %d to %d moves\n",
                             number, tier.colours, floor, floor + tier.slack);
                return 1;
            }
        }
        first = tier.lastLevel + 1;
    }
    std::string error;
    if (!LevelCatalogue::SaveCatalogue(assets, names, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
