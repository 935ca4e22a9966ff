#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsService.hpp"
#include "sdk/analytics/AnalyticsSink.hpp"

namespace sdk {

// Keeps reported events in memory, stamped with the engine clock's UTC time, and hands them to
// the sink at each flush. Events the sink cannot take stay buffered for the next flush, so none
// is lost. Destroying the service flushes what is left: the app's clean exit uninstalls it
// (Analytics::Uninstall) before leaving main. Without a sink, events only accumulate.
class BufferedAnalytics final : public AnalyticsService {
public:
    explicit BufferedAnalytics(std::shared_ptr<AnalyticsSink> sink = nullptr)
        : sink_(std::move(sink)) {}
    ~BufferedAnalytics() override;
    BufferedAnalytics(const BufferedAnalytics&) = delete;
    BufferedAnalytics& operator=(const BufferedAnalytics&) = delete;

    void Report(const std::string& name, AnalyticsParams params) override;
    void Flush() override;

    // Reported and not yet written, oldest first.
    const std::vector<AnalyticsEvent>& buffered() const { return buffer_; }

private:
    std::shared_ptr<AnalyticsSink> sink_;
    std::vector<AnalyticsEvent> buffer_;
};

}  // namespace sdk
