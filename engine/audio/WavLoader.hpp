#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Reads RIFF/WAVE sounds of 16-bit PCM samples, mono or stereo: the format the game's clips are
// authored in. Anything else is refused with a reason rather than played as noise.
class WavLoader {
public:
    // The clip in `bytes`, or null with `error` saying which part of the file is wrong.
    static std::unique_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string& error);
    // Reads and decodes a file; `error` then starts with the file's path.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name,
                                           std::string& error);
};

}  // namespace engine
