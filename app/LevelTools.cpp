/*
 * Implements three level tools: check reports broken or unwinnable levels, find rebuilds the play
 * order from the files in the folder, and solve prints the solver's result for chosen levels.
 * Parse turns the words into a Request and rejects malformed ones, so the tools can rely on a
 * known command and on level numbers from 1. RunLevelTools creates the engine world before it runs
 * one of them. The exit code is 0 for success, 1 when a tool finds a problem or cannot do its
 * work, and 2 for a bad command line.
 */
#include "app/LevelTools.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/DefaultAssets.hpp"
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
    "       flasksort levels solve [N...] [--assets DIR]\n";

// The numbers are filled only for solve; left empty they mean the whole catalogue.
struct Request {
    std::string command;
    std::filesystem::path assets = kDefaultAssets;
    std::vector<int> numbers;
};

std::optional<Request> Parse(const std::vector<std::string>& args, std::string& error) {
    Request request;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Accepted before or after the command; a repeated --assets replaces the earlier folder.
        if (arg == "--assets") {
            if (i + 1 >= args.size()) {
                error = "--assets needs a folder";
                return std::nullopt;
            }
            request.assets = args[++i];
        } else if (request.command.empty()) {
            request.command = arg;
        } else if (request.command == "solve") {
            int number = 0;
            auto [end, failure] = std::from_chars(arg.data(), arg.data() + arg.size(), number);
            // The whole word has to be the number: "12a" stops early at the "a", "0" and "-3" fall
            // below 1, and a value too large for int comes back as an error code.
            if (failure != std::errc() || end != arg.data() + arg.size() || number < 1) {
                error = "a level number is a whole number from 1, not \"" + arg + "\"";
                return std::nullopt;
            }
            request.numbers.push_back(number);
        } else {
            error = "unexpected \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop, because the command may follow the options or be absent altogether.
    if (request.command != "check" && request.command != "find" && request.command != "solve") {
        error = request.command.empty() ? "which tool: check, find or solve?"
                                        : "no tool called \"" + request.command + "\"";
        return std::nullopt;
    }
    return request;
}

// Why the solver does not pass a level, or nothing when it proves it can be won.
std::string SolverProblem(LevelSolver& solver, const LevelConfig& level) {
    const SolveResult result = solver.Solve(level.Puzzles());
    switch (result.status) {
        case SolveResult::Status::Solvable:
            return {};
        // Here the search ran out of positions, so the level is proved lost. GaveUp means that the
        // search stopped first, and the level may still be winnable.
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
    // Collects what the load and the checks log, so that the end of the function can print it and
    // derive the exit code from the number of errors.
    engine::ScopedLogRecorder log;
    std::string error;
    // Level validation is switched off so that one bad level does not end the load before the
    // others are looked at.
    std::unique_ptr<GameAssets> assets =
        GameAssets::Load(request.assets.string(), {.validateLevels = false}, error);
    std::unique_ptr<LevelCatalogue> levelsOnly;
    // Borrowed from whichever owner is filled, assets or levelsOnly; both live until the function
    // returns.
    LevelCatalogue* catalogue = assets ? &assets->levels() : nullptr;
    if (!assets) {
        // The rest of the content is broken: said, and the levels checked on their own against
        // the colours skins offer by default.
        engine::Log::Error(error);
        // Already logged; cleared so that a message logged further down is the second load's own.
        error.clear();
        levelsOnly = LevelCatalogue::Load(request.assets, {.validatePuzzles = false}, error);
        catalogue = levelsOnly.get();
    }
    if (catalogue) {
        const int maxColors = assets ? assets->maxBallColors() : LevelRules::kDefaultMaxColors;
        catalogue->config().Check();
        LevelSolver solver;
        for (const auto& level : catalogue->assets()) {
            std::vector<std::string> problems =
                LevelCatalogue::FindProblems(level->Puzzles(), maxColors, false);
            // Colour counts are GameConfig::Check's to report; a board with a wrong one is no
            // puzzle to solve.
            const auto colours = LevelRules::CountColours(level->Puzzles());
            // True when every colour counted has exactly as many balls as one flask holds; one too
            // many or too few makes it false.
            const bool counted =
                std::all_of(colours.begin(), colours.end(), [](const LevelRules::ColourCount& c) {
                    return c.count == LevelRules::kFlaskCapacity;
                });
            // The solver sees only boards that passed the checks above, so a malformed level is
            // not reported a second time as unwinnable.
            if (problems.empty() && counted) {
                if (std::string solving = SolverProblem(solver, *level); !solving.empty()) {
                    problems.push_back(solving);
                }
            }
            for (const std::string& problem : problems) {
                engine::Log::Error(level->name() + ".json: " + problem);
            }
        }
    } else {
        engine::Log::Error(error);
    }
    engine::StderrLogSink out;
    for (const auto& line : log.sink().lines) {
        out.Write(line.level, line.message);
    }
    // Other log levels are printed but do not fail the run; errors do.
    return log.sink().Count(engine::LogLevel::Error) == 0 ? 0 : 1;
}

// Rebuilds the catalogue's play order from the level files present.
int Find(const Request& request) {
    const std::filesystem::path folder = request.assets / "levels";
    std::error_code failure;
    std::vector<std::unique_ptr<LevelConfig>> assets;
    // With the error code given, a folder that cannot be opened yields an empty loop, and the
    // failure is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() == ".json" &&
            path.filename() != "catalogue.json") {
            assets.push_back(std::make_unique<LevelConfig>(path.stem().string()));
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
    std::vector<LevelConfig*> all;
    for (const auto& asset : assets) {
        // Names go into the saved catalogue, so a bad one stops the run before anything is
        // written.
        if (!engine::IsValidUtf8(asset->name())) {
            std::fprintf(stderr, "%s: \"%s.json\" has a name that is not UTF-8 text; rename it\n",
                         folder.string().c_str(), engine::EscapeInvalidUtf8(asset->name()).c_str());
            return 1;
        }
        if (asset->name().find_first_of("0123456789") == std::string::npos) {
            std::fprintf(stderr, "%s: \"%s.json\" has no level number in its name\n",
                         folder.string().c_str(), asset->name().c_str());
            return 1;
        }
        // Plain pointers into assets, which keeps the ownership and has to outlive their use by
        // config.
        all.push_back(asset.get());
    }
    // Returning here keeps an existing catalogue from being replaced by an empty one.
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
    if (!LevelCatalogue::SaveCatalogue(request.assets, names, error)) {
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
        // Numbers are positions in play order counted from 1: with 40 levels, 40 reads levels[39]
        // and 41 is reported. The loop goes on to the remaining numbers, and the exit code
        // remembers the miss.
        if (number > static_cast<int>(levels.size())) {
            std::fprintf(stderr, "no level %d: the catalogue has %zu\n", number, levels.size());
            status = 1;
            continue;
        }
        const LevelConfig* level = levels[number - 1];
        SolveResult result = solver.Solve(level->Puzzles());
        const char* name = level->name().c_str();
        switch (result.status) {
            case SolveResult::Status::Solvable:
                // The flag tells whether the move count is proved to be the fewest. Otherwise the
                // line also gives the lower bound, and the true minimum lies between the two.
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
                // Undecided counts as a failure too: status 0 means that each requested level was
                // proved solvable.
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
    // Parse lets through only the three commands, so what is left is solve.
    return Solve(*request);
}
