#pragma once
#include "sdk/haptics/HapticPreset.hpp"

// Plays a preset on the device's haptic engine, never falling back to a plain vibration, unless
// the player has turned vibration off. The one way the game asks for haptics.
void PlayHaptic(sdk::HapticPreset preset);
