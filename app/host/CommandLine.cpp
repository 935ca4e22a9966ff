/*
 * Turns the program's arguments into a CommandLine, or into a reason for refusing them. The first
 * word may pick a mode: "levels" and "skins" hand the remaining words on unread, while "bot" and
 * "daily" set their flag and then share the option loop with a plain run. Each option is checked
 * as it is met, and rules that join several options wait until the loop has ended, so the order of
 * the options does not matter to them. Nothing is opened or started here.
 */
#include "app/host/CommandLine.hpp"

#include "app/host/ParseNumber.hpp"
#include "engine/core/Format.hpp"
#include "game/levels/DailyPuzzle.hpp"

// The defaults and ranges in this text are typed by hand. They repeat the initial values in
// CommandLine and the checks in ParseCommandLine, so a change to one, such as kMinFixedDt or the
// 1080x1920 screen, has to be made here as well.
const char* const kUsage =
    "Usage: flasksort [options]\n"
    "       flasksort levels check|find|solve [N...]|stats [--assets DIR]\n"
    "       flasksort levels generate --count N [--seed S] --out DIR\n"
    "       flasksort skins check [--assets DIR]\n"
    "       flasksort bot --levels N [--data-dir DIR | --keep-data] [--seed N]\n"
    "       flasksort daily [--date YYYY-MM-DD]\n"
    "\n"
    "Options:\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "  --data-dir DIR      where saves and analytics live (default $XDG_DATA_HOME/flasksort;\n"
    "                      for the bot, a new temporary folder, removed afterwards)\n"
    "  --keep-data         the bot keeps its temporary folder\n"
    "  --assets DIR        the game's content (default: the assets this build was made with)\n"
    "  --seed N            seed the shared random generator (reproducible runs)\n"
    "  --fixed-dt S        advance every frame by S seconds, 0.001 to 1 (default 1/60)\n"
    "  --headless          run without a window, driven by the line protocol\n"
    "  --script FILE|-     read protocol commands from FILE or standard input\n"
    "  --screen WxH        headless screen size in pixels (default 1080x1920)\n"
    "  --date YYYY-MM-DD   the day the daily puzzle is played for (default: today, local)\n"
    "  --language TAG      speak this language for the run, e.g. de or pt-BR (default: the\n"
    "                      one chosen in the settings, else the system's)\n"
    "\n"
    "Protocol (headless), one command per line, one JSON line answers each (blank lines\n"
    "and lines starting with # are comments and get none):\n"
    "  state | tap flask N | tap X Y | swipe X1 Y1 X2 Y2 | press NAME | frames N | wait S\n"
    "  clock S | ads fill on|off | ads reward on|off | ads length S | screenshot FILE\n"
    "  draw N | key NAME | quit\n";

// Stops at the first problem, so `error` names one mistake even when there are several. On success
// `error` is left as the caller passed it. An option that is repeated overwrites its earlier value
// in `line`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    if (!args.empty() && args[0] == "levels") {
        line.runLevelTools = true;
        // The tool reads its own words, so the options below are not looked for: "levels generate
        // --count 5" leaves "generate", "--count" and "5" here. The early return also skips the
        // checks after the loop.
        line.levelTools.assign(args.begin() + 1, args.end());
        return line;
    }
    if (!args.empty() && args[0] == "skins") {
        line.runSkinTools = true;
        line.skinTools.assign(args.begin() + 1, args.end());
        return line;
    }
    size_t first = 0;
    if (!args.empty() && args[0] == "bot") {
        line.runBot = true;
        // Set before the options are read, so a bot run may take --script without --headless.
        line.headless = true;
        first = 1;
    } else if (!args.empty() && args[0] == "daily") {
        line.runDaily = true;
        first = 1;
    }
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the word after the option and moves `i` onto it, so the loop's own ++i then passes
        // over it. The word is taken whatever it looks like, which is what lets "--script -" name
        // standard input.
        auto value = [&](std::string& out) {
            // An empty value is a mistake, not "the default": --data-dir "" would otherwise
            // quietly use the home folder's saves.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) {
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(line.assetsDir)) {
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(line.script)) {
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            uint64_t seed = 0;
            if (!value(text)) {
                return std::nullopt;
            }
            // The target is unsigned, so a negative number is refused, as is one too large for 64
            // bits. Zero is a valid seed, because the optional tells it apart from no seed.
            if (!ParseNumber(text, seed)) {
                error = "--seed needs a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            line.seed = seed;
        } else if (arg == "--fixed-dt") {
            if (!value(text)) {
                return std::nullopt;
            }
            // The comparison is made after the value has become a float, like the limits
            // themselves, so both ends of the range are accepted. Zero and negative steps fail the
            // lower limit.
            if (!ParseNumber(text, line.fixedDt) || !(line.fixedDt >= kMinFixedDt) ||
                line.fixedDt > kMaxFixedDt) {
                error = "--fixed-dt needs seconds from 0.001 to 1, not \"" + text + "\"";
                return std::nullopt;
            }
            line.fixedDtGiven = true;
        } else if (arg == "--levels" && line.runBot) {
            // Outside a bot run the condition above is false, and --levels ends up in the last
            // branch as an unknown option. --keep-data works the same way.
            if (!value(text)) {
                return std::nullopt;
            }
            // Refusing anything below 1 keeps 0 free to mean "not given", which the check after
            // the loop relies on.
            if (!ParseNumber(text, line.botLevels) || line.botLevels < 1 ||
                line.botLevels > 100000) {
                error = "--levels needs a number of levels from 1, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--date") {
            if (!value(text)) {
                return std::nullopt;
            }
            // The parsed day is used only as a test here and the text is what is stored. GameHost
            // parses it again, and can count on that succeeding.
            if (!CalendarDate::Parse(text)) {
                error = "--date needs a day written YYYY-MM-DD (years 1 to 9999), not " +
                        engine::QuoteInput(text);
                return std::nullopt;
            }
            line.date = text;
        } else if (arg == "--language") {
            if (!value(line.language)) {
                return std::nullopt;
            }
        } else if (arg == "--keep-data" && line.runBot) {
            line.botKeepData = true;
        } else if (arg == "--screen") {
            if (!value(text)) {
                return std::nullopt;
            }
            // Splits at the first 'x': "800x600" gives x = 3, then "800" and "600". A second 'x'
            // stays in the height and makes ParseNumber refuse it. The npos test has to come
            // first, since npos + 1 would wrap round to 0.
            size_t x = text.find('x');
            if (x == std::string::npos || !ParseNumber(text.substr(0, x), line.screenWidth) ||
                !ParseNumber(text.substr(x + 1), line.screenHeight) || line.screenWidth <= 0 ||
                line.screenHeight <= 0 || line.screenWidth > 8192 || line.screenHeight > 8192) {
                error = "--screen needs WIDTHxHEIGHT in pixels, not \"" + text + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // How long a bot plays is the caller's choice: a silent default would play levels unasked.
    if (line.runBot && line.botLevels == 0) {
        error = "bot needs --levels N, the number of levels to play";
        return std::nullopt;
    }
    // Counts words, including "daily" itself: one alone, or three with --date and its day. An
    // option that the loop accepted, such as --seed, raises the count and is refused here.
    if (line.runDaily && args.size() > (line.date ? 3u : 1u)) {
        error = "daily takes only --date YYYY-MM-DD";
        return std::nullopt;
    }
    // Checked after the loop so that --script may stand before --headless.
    if (!line.script.empty() && !line.headless) {
        error = "--script drives the headless game: add --headless";
        return std::nullopt;
    }
    return line;
}
