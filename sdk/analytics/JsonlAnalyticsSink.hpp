#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsSink.hpp"

namespace sdk {

// Appends each event as one JSON line to `analytics.jsonl` in the data folder:
// {"event":NAME,"params":{...in reported order...},"time":"2026-01-01T00:00:00.000Z"}.
// A failed write leaves the file as it was before it (no torn or doubled lines once the events
// are written again) and logs one error line.
class JsonlAnalyticsSink final : public AnalyticsSink {
public:
    explicit JsonlAnalyticsSink(const std::filesystem::path& dataDir)
        : path_(dataDir / "analytics.jsonl") {}

    bool Write(const std::vector<AnalyticsEvent>& events) override;
    const std::filesystem::path& path() const { return path_; }
    // One event as the line it is written as, with its newline (the browser's log keeps the same).
    static std::string Line(const AnalyticsEvent& event);

private:
    std::filesystem::path path_;
};

}  // namespace sdk
