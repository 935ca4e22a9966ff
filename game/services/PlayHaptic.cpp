/*
 * Plays a haptic preset if the vibration setting, read afresh at each call, is on.
 */
#include "game/services/PlayHaptic.hpp"

#include "game/services/SettingsSingleton.hpp"
#include "sdk/haptics/HapticFeedback.hpp"

void PlayHaptic(sdk::HapticPreset preset) {
    if (SettingsSingleton::Current().vibration) {
        sdk::HapticFeedback::Instance().Play(preset, false);
    }
}
