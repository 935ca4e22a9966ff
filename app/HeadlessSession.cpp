/*
 * Runs a line-based command protocol over a GameHost. The constructor registers a handler for each
 * basic command; Run feeds lines to Execute, which looks up the first word, passes the rest as
 * arguments and writes one JSON answer per command. A handler returns an empty string for success,
 * or the reason it refused. Of the commands registered here, frames and wait run the game, while
 * clock shifts only the wall clock.
 */
#include "app/HeadlessSession.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/GameHost.hpp"
#include "app/StateReport.hpp"
#include "engine/app/Application.hpp"

namespace {
std::vector<std::string> SplitWords(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Takes the whole word or nothing: "5x" stops strtod before the end and fails, and "inf" and "nan"
// fail the finite check.
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
}

// Long enough for any test or bot; short enough that a typo cannot hang a run for hours.
constexpr double kMaxWaitSeconds = 24.0 * 3600.0;
}  // namespace

HeadlessSession::HeadlessSession(GameHost& host, std::ostream& out) : host_(host), out_(out) {
    Register("frames", [this](const Args& args, engine::Json&) -> std::string {
        double count = 0;
        // The upper bound is 86400 * 240 = 20736000 frames, which fits the int that RunFrames
        // takes.
        if (args.size() != 1 || !ParseDouble(args[0], count) || count < 0 ||
            count != std::floor(count) || count > kMaxWaitSeconds * 240) {
            return "frames needs a whole number of frames";
        }
        RunFrames(static_cast<int>(count));
        return {};
    });
    Register("wait", [this](const Args& args, engine::Json&) -> std::string {
        double seconds = 0;
        if (args.size() != 1 || !ParseDouble(args[0], seconds) || seconds < 0 ||
            seconds > kMaxWaitSeconds) {
            return "wait needs seconds (0 to 86400)";
        }
        double dt = host_.fixedDt();
        // Rounds up to whole frames: at 1/60 s, a wait of 0.02 s is 1.2 frames and runs 2. The
        // small subtraction keeps a quotient that lands a hair above a whole number from adding a
        // frame.
        RunFrames(static_cast<int>(std::ceil(seconds / dt - 1e-6)));
        return {};
    });
    Register("clock", [this](const Args& args, engine::Json&) -> std::string {
        double seconds = 0;
        if (args.size() != 1 || !ParseDouble(args[0], seconds) ||
            std::abs(seconds) > 100.0 * 365 * 86400) {
            return "clock needs seconds to move the wall clock by";
        }
        host_.world().clock().Advance(seconds);
        return {};
    });
    Register("state", [this](const Args& args, engine::Json& answer) -> std::string {
        if (!args.empty()) {
            return "state takes no arguments";
        }
        ReportState(answer);
        return {};
    });
    Register("quit", [this](const Args&, engine::Json&) -> std::string {
        quit_ = true;
        return {};
    });
}

void HeadlessSession::RunFrames(int count) {
    for (int i = 0; i < count && !host_.world().application().quitRequested(); ++i) {
        host_.Frame(host_.fixedDt());
    }
}

void HeadlessSession::Answer(const engine::Json& answer) {
    out_ << answer.Dump() << '\n';
    out_.flush();
}

bool HeadlessSession::Execute(const std::string& line) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') {
        return true;
    }
    engine::Json answer = engine::Json::Object();
    auto it = handlers_.find(words[0]);
    if (it == handlers_.end()) {
        answer.Set("ok", engine::Json::Bool(false));
        answer.Set("error", engine::Json::String("unknown command \"" + words[0] + "\""));
        Answer(answer);
        return true;
    }
    // Set before the handler runs, because the handler adds its own fields to the same object. On
    // an error the object is replaced, so no half-filled answer goes out.
    answer.Set("ok", engine::Json::Bool(true));
    std::string error = it->second(Args(words.begin() + 1, words.end()), answer);
    if (!error.empty()) {
        answer = engine::Json::Object();
        answer.Set("ok", engine::Json::Bool(false));
        answer.Set("error", engine::Json::String(error));
    }
    Answer(answer);
    // A refused command does not end the session; quit or the application's own request does.
    return !quit_ && !host_.world().application().quitRequested();
}

int HeadlessSession::Run(std::istream& in) {
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!Execute(line)) {
            break;
        }
    }
    return host_.world().application().exitCode();
}
