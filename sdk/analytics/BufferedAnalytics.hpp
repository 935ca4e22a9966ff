#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/AnalyticsService.hpp"
#include "sdk/analytics/AnalyticsSink.hpp"

namespace sdk {

// Keeps reported events in memory, stamped with the engine clock's UTC time, and hands them to
// the sink at each flush. Events the sink cannot take stay buffered for the next flush, up to
// `capacity` of them: past it the oldest are dropped and counted, so a store that stays
// unwritable (a full disk) costs the oldest events rather than all the memory. Destroying the
// service flushes what is left: the app's clean exit uninstalls it (Analytics::Uninstall) before
// leaving main. Without a sink, events only accumulate, as far as the capacity.
class BufferedAnalytics final : public AnalyticsService {
public:
    static constexpr size_t kDefaultCapacity = 1000;

    explicit BufferedAnalytics(std::shared_ptr<AnalyticsSink> sink = nullptr,
                               size_t capacity = kDefaultCapacity)
        : sink_(std::move(sink)), capacity_(capacity < 1 ? 1 : capacity) {}
    ~BufferedAnalytics() override;
    BufferedAnalytics(const BufferedAnalytics&) = delete;
    BufferedAnalytics& operator=(const BufferedAnalytics&) = delete;

    void Report(const std::string& name, AnalyticsParams params) override;
    void Flush() override;

    // Reported and not yet written, oldest first.
    const std::vector<AnalyticsEvent>& buffered() const { return buffer_; }
    // Events dropped since the start because the buffer was full.
    size_t dropped() const { return dropped_; }

private:
    std::shared_ptr<AnalyticsSink> sink_;
    size_t capacity_;
    std::vector<AnalyticsEvent> buffer_;
    size_t dropped_ = 0;
    // Dropped since the sink last took events: said once it takes them again.
    size_t droppedUnsaid_ = 0;
};

}  // namespace sdk
