#pragma once
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsSink.hpp"

namespace sdk {

// Keeps every flushed event, for tests. Set `failing` to refuse writes like a full disk would.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    bool Write(const std::vector<AnalyticsEvent>& written) override {
        if (failing) {
            return false;
        }
        events.insert(events.end(), written.begin(), written.end());
        return true;
    }
    // Event names in the order they were flushed.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& event : events) {
            result.push_back(event.name);
        }
        return result;
    }

    std::vector<AnalyticsEvent> events;
    bool failing = false;
};

}  // namespace sdk
