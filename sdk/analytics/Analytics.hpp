#pragma once
#include "sdk/analytics/AnalyticsService.hpp"
#include "sdk/analytics/BufferedAnalytics.hpp"
#include "sdk/core/ServiceLocator.hpp"

namespace sdk {

// The analytics service the game reports to: Analytics::Instance().Report(...). Until the app
// installs one, events are only buffered in memory.
using Analytics = ServiceLocator<AnalyticsService, BufferedAnalytics>;

}  // namespace sdk
