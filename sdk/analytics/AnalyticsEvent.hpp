#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Clock.hpp"

namespace sdk {

// A parameter value: the analytics servers take strings, 32-bit integers and booleans only.
using AnalyticsValue = std::variant<std::string, int32_t, bool>;
// Parameters in the order they were reported, which is the order they are written in.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
    // UTC moment of the report, not of the flush.
    engine::UtcTime time{};

    // The value of a parameter, or null when the event has none of that key.
    const AnalyticsValue* Param(std::string_view key) const {
        for (const auto& [paramKey, value] : params) {
            if (paramKey == key) {
                return &value;
            }
        }
        return nullptr;
    }
};

}  // namespace sdk
