/*
 * Runs the level tools of the command line: the words are parsed into one Request, which is
 * checked whole before any tool starts, and the tool it names does the work and gives the exit
 * status. Checking and solving load the catalogue and put boards through LevelSolver; finding
 * works from file and pack names and writes a new catalogue. Generating, stats and readings are
 * passed on to functions declared in other headers. Status 2 is kept for words that cannot be
 * understood, 1 for a run that failed or found a broken level.
 */
#include "app/tools/LevelTools.hpp"

#include "app/tools/LevelGeneration.hpp"
#include "app/tools/LevelToolsReadings.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/tools/DefaultAssets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/core/World.hpp"
#include "game/content/GameAssets.hpp"
#include "game/content/LevelCatalogue.hpp"
#include "game/levels/LevelSolver.hpp"

namespace {

constexpr const char* kUsage =
    "usage: flasksort levels check [--assets DIR]\n"
    "       flasksort levels find [--assets DIR]\n"
    "       flasksort levels solve [N...] [--assets DIR]\n"
    "       flasksort levels generate --count N [--seed S] [--threads N] --out DIR\n"
    "       flasksort levels stats [--assets DIR] [--threads N]\n"
    "       flasksort levels readings [--assets DIR] [--threads N]\n";

// What the command line asked for, with defaults for what it left out. A count of 0 or an empty
// out means the option was not given, which Parse refuses for generate; empty numbers means every
// level to Solve. The default for threads is at least 1 even where the core count is unknown and
// reads as 0.
struct Request {
    std::string command;
    std::filesystem::path assets = kDefaultAssets;
    std::vector<int> numbers;
    int count = 0;
    uint64_t seed = 1;
    std::filesystem::path out;
    // Every core unless told: the tools usually run alone.
    int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
};

// A whole number from `least` written as such, with nothing around it.
template <class Number>
bool ReadWhole(const std::string& text, Number least, Number& value) {
    // from_chars takes no leading space or plus sign, and end shows whether it read the whole
    // text: "12" passes, "12x" stops early and fails, "" fails outright. A number below least is
    // refused although value has been written by then, so a caller must not use value after false.
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    return failure == std::errc() && end == text.data() + text.size() && value >= least;
}

// Options may stand before or after the tool's name, and a repeated option takes its last value,
// so "--seed 3 stats --seed 5" asks for stats with seed 5. An option the chosen tool has no use
// for is read and left unused. On failure the reason is in error and there is no request.
std::optional<Request> Parse(const std::vector<std::string>& args, std::string& error) {
    Request request;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool valued = arg == "--assets" || arg == "--out" || arg == "--count" ||
                            arg == "--seed" || arg == "--threads";
        // Checked once here, so each ++i below has a word to move to.
        if (valued && i + 1 >= args.size()) {
            error =
                arg + (arg == "--assets" || arg == "--out" ? " needs a folder" : " needs a number");
            return std::nullopt;
        }
        if (arg == "--assets") {
            request.assets = args[++i];
        } else if (arg == "--out") {
            request.out = args[++i];
        } else if (arg == "--count") {
            if (!ReadWhole(args[++i], 1, request.count)) {
                error = "--count is a number of levels from 1, not \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else if (arg == "--threads") {
            if (!ReadWhole(args[++i], 1, request.threads)) {
                error = "--threads is a number from 1, not \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!ReadWhole(args[++i], uint64_t{0}, request.seed)) {
                error = "--seed is a whole number from 0, not \"" + args[i] + "\"";
                return std::nullopt;
            }
        } else if (request.command.empty()) {
            // The first word that is not a known option is taken as the tool, even a mistyped
            // option such as "--asets"; the list after the loop refuses it.
            request.command = arg;
        } else if (request.command == "solve") {
            int number = 0;
            if (!ReadWhole(arg, 1, number)) {
                error = "a level number is a whole number from 1, not \"" + arg + "\"";
                return std::nullopt;
            }
            request.numbers.push_back(number);
        } else {
            error = "unexpected \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // RunLevelTools picks its branch by these same names and takes solve as what remains, so a
    // name added here without a branch there would run Solve.
    const std::vector<std::string> tools = {"check",    "find",  "solve",
                                            "generate", "stats", "readings"};
    if (std::find(tools.begin(), tools.end(), request.command) == tools.end()) {
        error = request.command.empty()
                    ? "which tool: check, find, solve, generate, stats or readings?"
                    : "no tool called \"" + request.command + "\"";
        return std::nullopt;
    }
    // ReadWhole has refused a count below 1, so 0 here can only mean that --count is absent.
    if (request.command == "generate" && (request.count == 0 || request.out.empty())) {
        error = "generate needs --count N and --out DIR";
        return std::nullopt;
    }
    return request;
}

// Why the solver does not pass a level, or nothing when it proves it can be won.
std::string SolverProblem(const SolveResult& result) {
    switch (result.status) {
        case SolveResult::Status::Solvable:
            return {};
        case SolveResult::Status::Unsolvable:
            return "\"puzzles\" cannot be won: the solver tried all " +
                   std::to_string(result.statesSearched) + " positions";
        case SolveResult::Status::GaveUp:
            return "\"puzzles\" was not proved winnable within " +
                   std::to_string(result.statesSearched) + " positions";
        case SolveResult::Status::Invalid:
            break;
    }
    return "\"puzzles\" is not a board the solver can read";
}

// Everything the game would refuse at load, for every level at once (the game stops at the
// first), and more: the colour counts and a proof by the solver that
// each level can be won. Findings go to standard error as log lines.
int Check(const Request& request) {
    // Lines logged from here on are held back and counted; they are written out at the end, and
    // the count of errors decides the status.
    engine::ScopedLogRecorder log;
    std::string error;
    std::unique_ptr<GameAssets> assets =
        GameAssets::Load(request.assets.string(), {.validateLevels = false}, error);
    std::unique_ptr<LevelCatalogue> levelsOnly;
    // Points into assets or levelsOnly, whichever loaded, and both live until the function
    // returns; null means that neither did.
    LevelCatalogue* catalogue = assets ? &assets->levels() : nullptr;
    if (!assets) {
        // The rest of the content is broken: said, and the levels checked on their own against
        // the colours skins offer by default.
        engine::Log::Error(error);
        error.clear();
        levelsOnly = LevelCatalogue::Load(request.assets, {.validatePuzzles = false}, error);
        catalogue = levelsOnly.get();
    }
    if (catalogue) {
        const int maxColors = assets ? assets->maxBallColors() : LevelRules::kDefaultMaxColors;
        catalogue->config().Check();
        LevelSolver solver;
        SolveResult slowest;
        std::string slowestName;
        for (const auto& level : catalogue->assets()) {
            std::vector<std::string> problems =
                LevelCatalogue::FindProblems(level->Puzzles(), maxColors, false);
            // Colour counts are GameConfig::Check's to report; a board with a wrong one is no
            // puzzle to solve.
            const auto colours = LevelRules::CountColours(level->Puzzles());
            const bool counted =
                std::all_of(colours.begin(), colours.end(), [](const LevelRules::ColourCount& c) {
                    return c.count == LevelRules::kFlaskCapacity;
                });
            // Solving is kept for boards that passed the other tests; one colour with a wrong
            // count is enough to keep a board out.
            if (problems.empty() && counted) {
                const SolveResult result = solver.Solve(level->Puzzles());
                if (std::string solving = SolverProblem(result); !solving.empty()) {
                    problems.push_back(solving);
                } else if (!result.optimal) {
                    // A warning, not an error: the level can be won, so this does not change the
                    // exit status.
                    engine::Log::Warning(level->name() + ": winnable in " +
                                         std::to_string(result.moves) +
                                         " moves; the fewest were not proven (at least " +
                                         std::to_string(result.lowerBound) + ")");
                }
                // On a tie the later level is kept. The name is set together with the result, and
                // without a name there is no summary line.
                if (result.milliseconds >= slowest.milliseconds) {
                    slowest = result;
                    slowestName = level->name();
                }
            }
            for (const std::string& problem : problems) {
                engine::Log::Error(level->name() + ".json: " + problem);
            }
        }
        if (!slowestName.empty()) {
            char took[32];
            std::snprintf(took, sizeof(took), "%.1f ms", slowest.milliseconds);
            engine::Log::Info("The slowest proof: " + slowestName + ", " + took + ", " +
                              std::to_string(slowest.statesSearched) + " positions");
        }
    } else {
        engine::Log::Error(error);
    }
    engine::StderrLogSink out;
    for (const auto& line : log.sink().lines) {
        out.Write(line.level, line.message);
    }
    // Broken content logged at the start counts as well, so the status is 1 even when every level
    // can be won.
    return log.sink().Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

// Rebuilds the catalogue's play order from the level files present and the levels in the packs
// the catalogue names.
int Find(const Request& request) {
    const std::filesystem::path folder = request.assets / "levels";
    const std::vector<std::string> packs = LevelCatalogue::Packs(request.assets);
    std::error_code failure;
    std::vector<std::unique_ptr<LevelConfig>> assets;
    // With an error code the iterator does not throw on a folder it cannot open: the loop runs
    // zero times, and failure is looked at after the packs.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::filesystem::path& path = entry.path();
        // The catalogue and the pack files share the folder and the extension with the level
        // files; without these tests "pack.json" would be listed as a level called "pack" when the
        // catalogue names that pack.
        if (entry.is_regular_file() && path.extension() == ".json" &&
            path.filename() != "catalogue.json" &&
            std::find(packs.begin(), packs.end(), path.stem().string()) == packs.end()) {
            assets.push_back(std::make_unique<LevelConfig>(path.stem().string()));
        }
    }
    std::vector<std::string> present;
    for (const std::string& pack : packs) {
        // A pack taken away takes its levels with it, as a level file does.
        std::error_code ignored;
        if (!std::filesystem::exists(folder / (pack + ".json"), ignored)) {
            continue;
        }
        // The new catalogue names just these packs, so one whose file is gone drops out of it.
        present.push_back(pack);
        std::string error;
        auto packed = LevelCatalogue::ReadPack(request.assets, pack, error);
        if (!packed) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        for (const auto& level : *packed) {
            assets.push_back(std::make_unique<LevelConfig>(level.first));
        }
    }
    if (failure) {
        std::fprintf(stderr, "%s: cannot list the folder (%s)\n", folder.string().c_str(),
                     failure.message().c_str());
        return 1;
    }
    // Directory order differs between systems; start from names so the result does not.
    std::sort(assets.begin(), assets.end(),
              [](const auto& a, const auto& b) { return a->name() < b->name(); });
    // Borrowed pointers: assets owns the levels and has to outlive config, which hands them back
    // through Levels().
    std::vector<LevelConfig*> all;
    for (const auto& asset : assets) {
        // Names are tested before anything is ordered or saved; a bad one is escaped so that the
        // message itself is valid text.
        if (!engine::IsValidUtf8(asset->name())) {
            std::fprintf(stderr, "%s: \"%s.json\" has a name that is not UTF-8 text; rename it\n",
                         folder.string().c_str(), engine::EscapeInvalidUtf8(asset->name()).c_str());
            return 1;
        }
        // One digit anywhere is enough: "Level 12" passes, while "Bonus" stops the run.
        if (asset->name().find_first_of("0123456789") == std::string::npos) {
            std::fprintf(stderr, "%s: \"%s.json\" has no level number in its name\n",
                         folder.string().c_str(), asset->name().c_str());
            return 1;
        }
        all.push_back(asset.get());
    }
    // A folder without levels must not replace the catalogue with an empty one, and the summary at
    // the end reads the first and last names.
    if (all.empty()) {
        std::fprintf(stderr, "%s: no level files\n", folder.string().c_str());
        return 1;
    }
    Zolvan::GameConfig config("GameConfig");
    config.Find(all);
    std::vector<std::string> names;
    for (const LevelConfig* level : config.Levels()) {
        names.push_back(level->name());
    }
    std::string error;
    // The first write of the run; every failure above returns with the old catalogue still in
    // place.
    if (!LevelCatalogue::SaveCatalogue(request.assets, names, present, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%zu levels, %s to %s\n", names.size(), names.front().c_str(),
                names.back().c_str());
    return 0;
}

int Solve(const Request& request) {
    std::string error;
    auto catalogue = LevelCatalogue::Load(request.assets, error);
    if (!catalogue) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const auto& levels = catalogue->config().Levels();
    std::vector<int> numbers = request.numbers;
    if (numbers.empty()) {
        for (size_t i = 1; i <= levels.size(); ++i) {
            numbers.push_back(static_cast<int>(i));
        }
    }
    LevelSolver solver;
    int status = 0;
    for (int number : numbers) {
        // A number too high spoils the status but not the run: with 200 levels, "solve 3 999 7"
        // still solves 3 and 7, then returns 1.
        if (number > static_cast<int>(levels.size())) {
            std::fprintf(stderr, "no level %d: the catalogue has %zu\n", number, levels.size());
            status = 1;
            continue;
        }
        // Level numbers are read from 1 (ReadWhole) and checked against the catalogue above.
        const LevelConfig* level = levels[static_cast<size_t>(number - 1)];
        SolveResult result = solver.Solve(level->Puzzles());
        const char* name = level->name().c_str();
        switch (result.status) {
            case SolveResult::Status::Solvable:
                // A win counts as success with or without proof that it is the shortest; the other
                // three outcomes set status 1, and the loop goes on to the next number.
                if (result.optimal) {
                    std::printf("%s: solvable, %d moves, %zu states, %.1f ms\n", name, result.moves,
                                result.statesSearched, result.milliseconds);
                } else {
                    std::printf(
                        "%s: solvable in %d moves, not proven fewest (at least %d), %zu states, "
                        "%.1f ms\n",
                        name, result.moves, result.lowerBound, result.statesSearched,
                        result.milliseconds);
                }
                break;
            case SolveResult::Status::Unsolvable:
                std::printf("%s: unsolvable, %zu states, %.1f ms\n", name, result.statesSearched,
                            result.milliseconds);
                status = 1;
                break;
            case SolveResult::Status::GaveUp:
                std::printf("%s: undecided, gave up after %zu states, %.1f ms\n", name,
                            result.statesSearched, result.milliseconds);
                status = 1;
                break;
            case SolveResult::Status::Invalid:
                std::printf("%s: invalid\n", name);
                status = 1;
                break;
        }
    }
    return status;
}

}  // namespace

int RunLevelTools(const std::vector<std::string>& args) {
    std::string error;
    auto request = Parse(args, error);
    if (!request) {
        std::fprintf(stderr, "flasksort levels: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // The level assets are engine objects, so they need a world of their own for the run.
    engine::World world;
    if (request->command == "check") {
        return Check(*request);
    }
    if (request->command == "find") {
        return Find(*request);
    }
    if (request->command == "generate") {
        return GenerateLevels(request->out, request->count, request->seed, request->threads);
    }
    if (request->command == "stats") {
        return PrintLevelStats(request->assets, request->threads);
    }
    if (request->command == "readings") {
        return PrintTrapReadings(request->assets, request->threads);
    }
    // Parse lets no other name through, so what is left is solve.
    return Solve(*request);
}
