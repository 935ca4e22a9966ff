#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the flasksort binary was asked to do.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;           // empty: the default data folder
    std::string assetsDir;         // empty: the content this build was made with
    std::optional<uint64_t> seed;  // none: seeded from the clock
    float fixedDt = 1.0f / 60.0f;
    bool fixedDtGiven = false;
    std::string script;  // "-" for standard input
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::vector<std::string> levelTools;  // the words after "levels"
    bool runLevelTools = false;
    // `flasksort bot --levels N`: plays N levels through the real game, headless.
    bool runBot = false;
    int botLevels = 10;
};

// Parses the arguments; on failure returns nothing and says why in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;
