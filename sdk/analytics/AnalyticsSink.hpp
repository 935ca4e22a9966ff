#pragma once
#include <vector>

#include "sdk/analytics/AnalyticsEvent.hpp"

namespace sdk {

// Where flushed events go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // Takes all of the events or none of them; false (after saying why in the log) when they
    // could not be taken, so the caller keeps them for the next try.
    virtual bool Write(const std::vector<AnalyticsEvent>& events) = 0;
};

}  // namespace sdk
