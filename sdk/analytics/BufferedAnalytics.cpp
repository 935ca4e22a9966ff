/*
 * Report stamps an event and appends it to one vector; Flush offers that whole vector to the sink
 * and empties it only when the sink accepts. Two drop counters rise together, but only one starts
 * again from zero after a successful write.
 */
#include "sdk/analytics/BufferedAnalytics.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace sdk {

BufferedAnalytics::~BufferedAnalytics() {
    Flush();
}

void BufferedAnalytics::Report(const std::string& name, AnalyticsParams params) {
    // A report from a tool that runs without a world still gets a real time.
    engine::UtcTime now = engine::World::HasCurrent() ? engine::World::Current().clock().UtcNow()
                                                      : engine::Clock{}.UtcNow();
    if (buffer_.size() >= capacity_) {
        // Only the first drop since the last successful write warns, so a long outage logs one
        // line here rather than one per event.
        if (droppedUnsaid_ == 0) {
            engine::Log::Warning("Analytics: " + std::to_string(capacity_) +
                                 " events wait to be written; older ones are dropped from now on");
        }
        // The constructor raises a capacity of 0 to 1, so a full buffer has a front to erase.
        buffer_.erase(buffer_.begin());
        ++dropped_;
        ++droppedUnsaid_;
    }
    buffer_.push_back({name, std::move(params), now});
}

void BufferedAnalytics::Flush() {
    if (!sink_ || buffer_.empty()) {
        return;
    }
    if (sink_->Write(buffer_)) {
        buffer_.clear();
        if (droppedUnsaid_ > 0) {
            engine::Log::Warning("Analytics: " + std::to_string(droppedUnsaid_) +
                                 " events were dropped while they could not be written");
            droppedUnsaid_ = 0;
        }
    }
}

}  // namespace sdk
