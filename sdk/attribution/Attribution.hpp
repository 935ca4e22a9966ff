#pragma once
#include "sdk/attribution/AttributionSdk.hpp"
#include "sdk/attribution/SimulatedAttributionSdk.hpp"
#include "sdk/core/ServiceLocator.hpp"

namespace sdk {

// The attribution SDK the game starts: Attribution::Instance().
using Attribution = ServiceLocator<AttributionSdk, SimulatedAttributionSdk>;

}  // namespace sdk
