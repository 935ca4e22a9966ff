/*
 * Extends a level catalogue with newly generated boards, and measures the boards of an existing
 * one. Generation loads what the folder holds, hands those boards to the generator, then makes one
 * level per missing number and writes the pack and the catalogue together, every so often and at
 * the end. Measuring shares the levels among threads through one atomic index, waits for them,
 * then prints the rows in catalogue order. Both report failures on stderr and through a status of
 * 1, leaving stdout for the results.
 */
#include "app/tools/LevelGeneration.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/content/LevelCatalogue.hpp"
#include "game/levels/BoardKind.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/LevelGenerator.hpp"

namespace {

constexpr const char* kPack = "pack";
// Saved on the way too, so a long run that is stopped keeps what it made.
constexpr int kSaveEvery = 100;

// A name as one CSV field: quoted, with its quotes doubled, when it holds a comma or a quote.
std::string CsvField(const std::string& text) {
    // A line break calls for quotes too. For example, the name Red, "big" becomes "Red, ""big"""
    // as a field.
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

int GenerateLevels(const std::filesystem::path& out, int count, uint64_t seed, int threads) {
    std::string error;
    std::vector<std::string> names;
    std::vector<std::string> packs;
    std::vector<LevelCatalogue::PackedLevel> pack;
    const auto started = std::chrono::steady_clock::now();
    LevelGenerator generator({.seed = seed, .threads = threads});
    std::error_code ignored;
    // A folder with no catalogue is a fresh start at level 1; one that has a catalogue must load,
    // or the run stops before anything is written.
    if (std::filesystem::exists(out / "levels" / "catalogue.json", ignored)) {
        auto catalogue = LevelCatalogue::Load(out, {.validatePuzzles = false}, error);
        if (!catalogue) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (const LevelConfig* level : catalogue->config().Levels()) {
            names.push_back(level->name());
            generator.Keep(level->Puzzles());
        }
        packs = LevelCatalogue::Packs(out);
        // This pack is read back because save() hands over its full contents: starting from an
        // empty list would drop the levels it held.
        if (std::find(packs.begin(), packs.end(), kPack) != packs.end()) {
            auto packed = LevelCatalogue::ReadPack(out, kPack, error);
            if (!packed) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            pack = std::move(*packed);
        }
    } else if (!std::filesystem::create_directories(out / "levels", ignored) && ignored) {
        // create_directories also returns false when the folder is already there, so only a set
        // error code counts as a failure.
        std::fprintf(stderr, "%s: cannot make the folder (%s)\n", (out / "levels").string().c_str(),
                     ignored.message().c_str());
        return 1;
    }
    if (std::find(packs.begin(), packs.end(), kPack) == packs.end()) {
        packs.push_back(kPack);
    }
    const std::set<std::string> taken(names.begin(), names.end());
    auto save = [&] {
        // The pack goes first: if writing it fails, the catalogue is not touched and does not name
        // levels the pack lacks.
        return LevelCatalogue::SavePack(out, kPack, pack, error) &&
               LevelCatalogue::SaveCatalogue(out, names, packs, error);
    };
    // Numbering goes on from the size of the catalogue: with 40 levels the first new one is "Level
    // 41".
    const int first = static_cast<int>(names.size()) + 1;
    for (int number = first; number <= count; ++number) {
        const std::string name = "Level " + std::to_string(number);
        // The name may already be in use out of its place, by a catalogue entry or by a loose
        // level file, and two levels cannot share one name.
        if (taken.count(name) != 0 ||
            std::filesystem::exists(out / "levels" / (name + ".json"), ignored)) {
            std::fprintf(stderr, "%s: the catalogue holds a \"%s\" already, not in its place\n",
                         out.string().c_str(), name.c_str());
            return 1;
        }
        std::optional<LevelGenerator::Level> level = generator.Make(number);
        if (!level) {
            const LevelPlan plan = DifficultyCurve::Plan(number);
            std::fprintf(stderr, "%s: no board of %d colours in %d flasks passed\n", name.c_str(),
                         plan.colours, plan.flasks());
            return 1;
        }
        const LevelDifficulty& d = level->difficulty;
        std::printf(
            "%s: %s, %d colours, %d flasks%s, %d moves, %d traps, %d one-safe, difficulty %.1f\n",
            name.c_str(), std::string(BoardKinds::Name(level->plan.kind)).c_str(),
            level->plan.colours, level->plan.flasks(), level->plan.breather ? " (a breather)" : "",
            d.moves, d.traps, d.oneSafeMoves, d.score);
        std::fflush(stdout);
        pack.emplace_back(name, std::move(level->puzzles));
        names.push_back(name);
        // With 40 levels to begin with, first is 41, so this saves after levels 140, 240 and so
        // on.
        if ((number - first + 1) % kSaveEvery == 0 && !save()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // The loop had nothing to do, so nothing is rewritten.
    if (first > count) {
        std::printf("%s holds %zu levels already\n", out.string().c_str(), names.size());
        return 0;
    }
    if (!save()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d levels made in %.1f s on %d threads\n", count - first + 1, seconds, threads);
    return 0;
}

int PrintLevelStats(const std::filesystem::path& assets, int threads) {
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, {.validatePuzzles = false}, error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<LevelConfig*>& levels = catalogue->config().Levels();
    // Measured on every core, printed in order: each level's measures depend on it alone.
    std::vector<std::optional<LevelDifficulty>> measures(levels.size());
    // Each next++ hands out an index once, so no two threads measure the same level or write the
    // same slot; the vector has its full size beforehand and never grows.
    std::atomic<size_t> next{0};
    auto measure = [&] {
        DifficultyMeter meter;
        for (size_t i; (i = next++) < levels.size();) {
            // The same level is measured the same in every run.
            measures[i] = meter.Measure(levels[i]->Puzzles(), static_cast<uint64_t>(i + 1));
        }
    };
    std::vector<std::thread> workers;
    // The calling thread measures too, so 4 threads means 3 workers started here.
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back(measure);
    }
    measure();
    // The slots are read only after every worker has ended.
    for (std::thread& worker : workers) {
        worker.join();
    }
    std::printf(
        "level,name,kind,flasks,colours,empty,moves,states,winning_first_moves,dead_end_rate,"
        "traps,one_safe_moves,branching,burial,greedy_wins,difficulty\n");
    int status = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& board = levels[i]->Puzzles();
        const auto colours = static_cast<int>(LevelRules::CountColours(board).size());
        const auto flasks = static_cast<int>(board.size());
        const auto empty = static_cast<int>(
            std::count_if(board.begin(), board.end(), [](const auto& f) { return f.empty(); }));
        std::printf("%zu,%s,%s,%d,%d,%d,", i + 1, CsvField(levels[i]->name()).c_str(),
                    std::string(BoardKinds::Name(BoardKinds::Of(board))).c_str(), flasks, colours,
                    empty);
        if (const std::optional<LevelDifficulty>& d = measures[i]) {
            std::printf("%d,%zu,%.3f,%.3f,%d,%d,%.2f,%d,%d,%.1f\n", d->moves, d->states,
                        d->winningFirstMoves, d->deadEndRate, d->traps, d->oneSafeMoves,
                        d->branching, d->burial, d->greedyWins ? 1 : 0, d->score);
        } else {
            // Nine commas leave the ten measured columns empty, so the row keeps its 16 fields;
            // the remaining levels are still printed.
            std::printf(",,,,,,,,,\n");
            std::fprintf(stderr, "%s: the fewest moves were not proven\n",
                         levels[i]->name().c_str());
            status = 1;
        }
    }
    return status;
}
