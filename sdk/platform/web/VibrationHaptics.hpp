#pragma once
#include "sdk/haptics/Haptics.hpp"

namespace sdk {

// The browser's haptic engine: each preset is a short pattern for navigator.vibrate, so every
// preset exists and a fallback is never needed. Browsers without vibration (desktops, iOS) play
// nothing, and so does a page the player has not touched yet.
class VibrationHaptics final : public Haptics {
public:
    void Play(HapticPreset preset, bool allowFallback) override;
};

}  // namespace sdk
