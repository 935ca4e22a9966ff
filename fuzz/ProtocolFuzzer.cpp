// Lines on the headless protocol as a script, a bot or garbage on standard input may send them,
// to one running game: every line that is not a comment gets exactly one answer, and every
// answer is one line of valid JSON. Commands run at most a few frames each, and `screenshot`
// (which writes files where it is told) is left out.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/automation/HeadlessSession.hpp"
#include "app/host/CommandLine.hpp"
#include "app/host/GameHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/Json.hpp"

namespace {

// The run's data folder, removed when the process ends.
struct DataFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("flasksort-fuzz-protocol-" + std::to_string(::getpid()));
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// One game for the whole run, never destroyed: the process ends with it still playing, as
// statics of the engine it uses go first.
GameHost& Host() {
    static DataFolder folder;
    static engine::ScopedLogRecorder* quiet = new engine::ScopedLogRecorder();
    static GameHost* host = [] {
        (void)quiet;
        CommandLine options;
        options.headless = true;
        options.seed = 7;
        options.assetsDir = FLASKSORT_ASSETS_DIR;
        options.dataDir = folder.path.string();
        auto* made = new GameHost(options);
        std::string error;
        if (!made->Start(error)) {
            __builtin_trap();
        }
        return made;
    }();
    return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameHost& host = Host();
    std::ostringstream out;
    HeadlessSession session(host, out);
    session.LimitFramesPerCommand(3);
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "screenshot") {
            continue;
        }
        const size_t before = out.str().size();
        session.Execute(line);
        const std::string answer = out.str().substr(before);
        const bool comment = first.empty() || first[0] == '#';
        if (comment != answer.empty()) {
            __builtin_trap();
        }
        if (!comment && (answer.back() != '\n' || answer.find('\n') != answer.size() - 1 ||
                         !engine::Json::Parse(answer))) {
            __builtin_trap();
        }
    }
    return 0;
}
