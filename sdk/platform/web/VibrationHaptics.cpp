/*
 * Looks up the pulse pattern of a preset and hands the used part of it to the browser's vibration
 * call, which is skipped when the browser has none.
 */
#include "sdk/platform/web/VibrationHaptics.hpp"

#include <emscripten.h>

#include <array>

namespace {
// Milliseconds on, off, on: impacts are one pulse, notifications two or three.
struct Pattern {
    // Sized for the longest pattern; unused slots are zero. Success fills 15, 60, 25, 0, 0 with a
    // count of 3, so only the first three are played.
    std::array<int, 5> steps;
    int count;
};

Pattern PatternOf(sdk::HapticPreset preset) {
    using sdk::HapticPreset;
    switch (preset) {
        case HapticPreset::Selection:
            return {{5}, 1};
        case HapticPreset::LightImpact:
            return {{10}, 1};
        case HapticPreset::SoftImpact:
            return {{12}, 1};
        case HapticPreset::RigidImpact:
            return {{15}, 1};
        case HapticPreset::MediumImpact:
            return {{20}, 1};
        case HapticPreset::HeavyImpact:
            return {{30}, 1};
        case HapticPreset::Success:
            return {{15, 60, 25}, 3};
        case HapticPreset::Warning:
            return {{25, 80, 25}, 3};
        case HapticPreset::Failure:
            return {{30, 60, 30, 60, 30}, 5};
    }
    // Reached only by a value that is none of the named presets; the count of 0 makes Play do
    // nothing.
    return {{}, 0};
}
}  // namespace

// clang-format off
EM_JS(void, flasksort_vibrate, (const int* steps, int count), {
    if (typeof navigator.vibrate !== "function") {
        return;
    }
    navigator.vibrate(Array.from(HEAP32.subarray(steps >> 2, (steps >> 2) + count)));
});
// clang-format on

namespace sdk {

void VibrationHaptics::Play(HapticPreset preset, bool) {
    Pattern pattern = PatternOf(preset);
    if (pattern.count > 0) {
        // The script divides the byte address by 4 to index 32-bit ints: address 1024 with count 3
        // reads elements 256 to 258. It copies them, so the local pattern may go out of scope
        // afterwards.
        flasksort_vibrate(pattern.steps.data(), pattern.count);
    }
}

}  // namespace sdk
