#pragma once
#include <string>

#include "sdk/analytics/AnalyticsEvent.hpp"

namespace sdk {

// The analytics SDK as the game uses it: report an event, and flush to send what is buffered.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void Report(const std::string& name, AnalyticsParams params) = 0;
    virtual void Flush() = 0;
};

}  // namespace sdk
