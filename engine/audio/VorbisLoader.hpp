#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

// Reads Ogg Vorbis sounds, mono or stereo, into 16-bit samples at load: the compressed form the
// game ships its clips in. A file that is not Ogg Vorbis, or is broken, too long or of a shape
// the game does not play, is refused with a reason.
class VorbisLoader {
public:
    // A clip is a short sound; anything longer is refused before it is decoded in full.
    static constexpr float kLongestSeconds = 60.0f;

    // The clip in `bytes`, or null with `error` saying what is wrong; a clip lasting more than
    // `longestSeconds` is refused.
    static std::unique_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string& error,
                                             float longestSeconds = kLongestSeconds);
    // Reads and decodes a file; `error` then starts with the file's path.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name,
                                           std::string& error);
};

}  // namespace engine
