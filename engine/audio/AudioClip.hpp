#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"

namespace engine {

// A sound, decoded once when loaded: mono or stereo 16-bit samples.
class AudioClip : public Asset {
public:
    using Asset::Asset;

    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    float length() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate)
                   : 0.0f;
    }
};

}  // namespace engine
