#pragma once
#include <vector>

#include "sdk/haptics/Haptics.hpp"

namespace sdk {

// Desktop and browser have no haptic engine: this one only remembers what was played, which is
// also what tests read.
class RecordingHaptics final : public Haptics {
public:
    struct Played {
        HapticPreset preset;
        bool allowFallback;
        bool operator==(const Played&) const = default;
    };
    void Play(HapticPreset preset, bool allowFallback) override {
        played.push_back({preset, allowFallback});
    }
    std::vector<Played> played;
};

}  // namespace sdk
