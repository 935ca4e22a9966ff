#include "app/tools/LevelGeneration.hpp"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/content/LevelCatalogue.hpp"
#include "game/levels/DifficultyMeter.hpp"
#include "game/levels/LevelGenerator.hpp"

namespace {

constexpr const char* kPack = "pack";
// Saved on the way too, so a long run that is stopped keeps what it made.
constexpr int kSaveEvery = 100;

// A name as one CSV field: quoted, with its quotes doubled, when it holds a comma or a quote.
std::string CsvField(const std::string& text) {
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

int GenerateLevels(const std::filesystem::path& out, int count, uint64_t seed) {
    std::string error;
    std::vector<std::string> names;
    std::vector<std::string> packs;
    std::vector<LevelCatalogue::PackedLevel> pack;
    LevelGenerator generator({.seed = seed});
    std::error_code ignored;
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
        if (std::find(packs.begin(), packs.end(), kPack) != packs.end()) {
            auto packed = LevelCatalogue::ReadPack(out, kPack, error);
            if (!packed) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
            pack = std::move(*packed);
        }
    } else if (!std::filesystem::create_directories(out / "levels", ignored) && ignored) {
        std::fprintf(stderr, "%s: cannot make the folder (%s)\n", (out / "levels").string().c_str(),
                     ignored.message().c_str());
        return 1;
    }
    if (std::find(packs.begin(), packs.end(), kPack) == packs.end()) {
        packs.push_back(kPack);
    }
    const std::set<std::string> taken(names.begin(), names.end());
    auto save = [&] {
        return LevelCatalogue::SavePack(out, kPack, pack, error) &&
               LevelCatalogue::SaveCatalogue(out, names, packs, error);
    };
    const int first = static_cast<int>(names.size()) + 1;
    for (int number = first; number <= count; ++number) {
        const std::string name = "Level " + std::to_string(number);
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
        std::printf("%s: %d colours, %d flasks%s, %d moves, %zu states, difficulty %.1f\n",
                    name.c_str(), level->plan.colours, level->plan.flasks(),
                    level->plan.breather ? " (a breather)" : "", d.moves, d.states, d.score);
        std::fflush(stdout);
        pack.emplace_back(name, std::move(level->puzzles));
        names.push_back(name);
        if ((number - first + 1) % kSaveEvery == 0 && !save()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    if (first > count) {
        std::printf("%s holds %zu levels already\n", out.string().c_str(), names.size());
        return 0;
    }
    if (!save()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int PrintLevelStats(const std::filesystem::path& assets) {
    std::string error;
    auto catalogue = LevelCatalogue::Load(assets, {.validatePuzzles = false}, error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf(
        "level,name,flasks,colours,empty,moves,states,winning_first_moves,dead_end_rate,"
        "difficulty\n");
    DifficultyMeter meter;
    int status = 0;
    int number = 0;
    for (const LevelConfig* level : catalogue->config().Levels()) {
        ++number;
        const auto& board = level->Puzzles();
        const auto colours = static_cast<int>(LevelRules::CountColours(board).size());
        const auto flasks = static_cast<int>(board.size());
        const auto empty = static_cast<int>(
            std::count_if(board.begin(), board.end(), [](const auto& f) { return f.empty(); }));
        std::printf("%d,%s,%d,%d,%d,", number, CsvField(level->name()).c_str(), flasks, colours,
                    empty);
        // The same level is measured the same in every run.
        std::optional<LevelDifficulty> d = meter.Measure(board, static_cast<uint64_t>(number));
        if (d) {
            std::printf("%d,%zu,%.3f,%.3f,%.1f\n", d->moves, d->states, d->winningFirstMoves,
                        d->deadEndRate, d->score);
        } else {
            std::printf(",,,,\n");
            std::fprintf(stderr, "%s: the fewest moves were not proven\n", level->name().c_str());
            status = 1;
        }
    }
    return status;
}
