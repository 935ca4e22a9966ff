#pragma once

namespace sdk {

// The feedback patterns a phone's haptic engine offers.
enum class HapticPreset {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

}  // namespace sdk
