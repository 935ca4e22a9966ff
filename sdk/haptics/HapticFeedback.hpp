#pragma once
#include "sdk/core/ServiceLocator.hpp"
#include "sdk/haptics/Haptics.hpp"
#include "sdk/haptics/RecordingHaptics.hpp"

namespace sdk {

// The haptic engine the game plays presets on: HapticFeedback::Instance().Play(...).
using HapticFeedback = ServiceLocator<Haptics, RecordingHaptics>;

}  // namespace sdk
