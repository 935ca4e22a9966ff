#include "sdk/analytics/BufferedAnalytics.hpp"

#include <utility>

#include "engine/core/World.hpp"

namespace sdk {

BufferedAnalytics::~BufferedAnalytics() {
    Flush();
}

void BufferedAnalytics::Report(const std::string& name, AnalyticsParams params) {
    // A report from a tool that runs without a world still gets a real time.
    engine::UtcTime now = engine::World::HasCurrent() ? engine::World::Current().clock().UtcNow()
                                                      : engine::Clock{}.UtcNow();
    buffer_.push_back({name, std::move(params), now});
}

void BufferedAnalytics::Flush() {
    if (!sink_ || buffer_.empty()) {
        return;
    }
    if (sink_->Write(buffer_)) {
        buffer_.clear();
    }
}

}  // namespace sdk
