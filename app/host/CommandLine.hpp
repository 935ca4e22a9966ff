#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The frame step --fixed-dt allows: a thousand frames a second to one frame a second. Finer
// steps make a protocol `wait` of a day more frames than a run can count.
constexpr float kMinFixedDt = 0.001f;
constexpr float kMaxFixedDt = 1.0f;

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
    std::vector<std::string> skinTools;  // the words after "skins"
    bool runSkinTools = false;
    // `flasksort bot --levels N`: plays N levels through the real game, headless.
    bool runBot = false;
    int botLevels = 0;  // required: 0 until --levels is given
    // Keep the temporary folder a bot without --data-dir plays in.
    bool botKeepData = false;
    // --date YYYY-MM-DD: the day the daily puzzle takes for today (tests; none: the local date).
    std::optional<std::string> date;
    // --language TAG: the language this run speaks, over the saved choice and the device's.
    std::string language;
    // `flasksort daily [--date YYYY-MM-DD]`: prints that day's puzzle.
    bool runDaily = false;
};

// Parses the arguments; on failure returns nothing and says why in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);

extern const char* const kUsage;
