#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view message) = 0;
};

// Writes "[info] message" and "[error] message" lines to standard error.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view message) override;
};

// Keeps every line, for tests.
class RecordingLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, std::string_view message) override {
        lines.push_back({level, std::string(message)});
    }
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(LogLevel level) const;
    std::vector<Line> lines;
};

// The engine's log. Lines go to every installed sink; with none installed, to standard error.
namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// Removes every sink (lines then go to standard error again).
void ClearSinks();
}  // namespace Log

// Installs a recording sink for the lifetime of the object (tests), and keeps stderr quiet.
class ScopedLogRecorder {
public:
    ScopedLogRecorder();
    ~ScopedLogRecorder();
    ScopedLogRecorder(const ScopedLogRecorder&) = delete;
    ScopedLogRecorder& operator=(const ScopedLogRecorder&) = delete;
    RecordingLogSink& sink() { return *sink_; }

private:
    std::shared_ptr<RecordingLogSink> sink_;
};

}  // namespace engine
