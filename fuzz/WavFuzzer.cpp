// A sound file as an author (or a broken download) may leave it: decoded or refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavLoader.hpp"
#include "engine/core/World.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::World world;  // a clip is an asset of the world
    std::string error;
    std::unique_ptr<engine::AudioClip> clip =
        engine::WavLoader::Decode(std::vector<uint8_t>(data, data + size), "clip", error);
    if (!clip == error.empty()) {
        __builtin_trap();
    }
    return 0;
}
