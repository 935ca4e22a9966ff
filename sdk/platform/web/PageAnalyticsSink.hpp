#pragma once
#include <vector>

#include "sdk/analytics/AnalyticsSink.hpp"

namespace sdk {

// The browser's analytics output: each flushed event goes to the console as the line the desktop
// appends to analytics.jsonl, and the newest lines are kept in localStorage under
// "analytics.jsonl", so a page can be read back after a reload. The console always takes the
// events; a browser that refuses storage costs the stored copy (one error line), never the
// events or the game, and the copy keeps only the newest kKeptLines so it never fills the quota.
class PageAnalyticsSink final : public AnalyticsSink {
public:
    static constexpr const char* kStorageKey = "analytics.jsonl";
    static constexpr int kKeptLines = 500;

    bool Write(const std::vector<AnalyticsEvent>& events) override;

private:
    bool storageRefused_ = false;
};

}  // namespace sdk
