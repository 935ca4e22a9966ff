/*
 * Passes log lines to one program-wide list of shared sinks. Info, Warning and Error all go
 * through the local Write, which calls the sinks in the order they were added. ScopedLogRecorder
 * puts its own sink in that list and takes the same one out again. A sink must not add or remove
 * sinks while it writes, because the loop runs over the live list.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Built on first use, so code that logs during static initialisation finds a ready list.
std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

void Write(LogLevel level, std::string_view message) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        StderrLogSink().Write(level, message);
        return;
    }
    for (const auto& sink : sinks) {
        sink->Write(level, message);
    }
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the three levels.
    return "info";
}
}  // namespace

void StderrLogSink::Write(LogLevel level, std::string_view message) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

// Matches the whole message, not a part of it.
bool RecordingLogSink::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.level == level && line.message == message;
    });
}

int RecordingLogSink::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const Line& line) { return line.level == level; }));
}

namespace Log {
void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}
void AddSink(std::shared_ptr<LogSink> sink) {
    Sinks().push_back(std::move(sink));
}
void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& sinks = Sinks();
    // Compares by pointer: a sink added twice loses both entries, and an unknown one changes
    // nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}
void ClearSinks() {
    Sinks().clear();
}
}  // namespace Log

ScopedLogRecorder::ScopedLogRecorder() : sink_(std::make_shared<RecordingLogSink>()) {
    Log::AddSink(sink_);
}

ScopedLogRecorder::~ScopedLogRecorder() {
    Log::RemoveSink(sink_);
}

}  // namespace engine
