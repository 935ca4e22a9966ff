#pragma once
#include "sdk/haptics/HapticPreset.hpp"

namespace sdk {

// The device's haptic engine.
class Haptics {
public:
    virtual ~Haptics() = default;
    // With `allowFallback`, a device without that preset plays a plain vibration instead;
    // without it, such a device plays nothing.
    virtual void Play(HapticPreset preset, bool allowFallback) = 0;
};

}  // namespace sdk
