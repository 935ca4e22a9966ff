/*
 * Reads a sound file whole, within the sound size limit, and passes its bytes to the given
 * decoder. Whichever step fails, its reason goes out behind the file's path.
 */
#include "engine/audio/ClipFile.hpp"

#include "engine/core/RegularFile.hpp"

namespace engine {

std::unique_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name,
                                        std::string& error, const ClipDecoder& decode) {
    std::string read;
    std::string why;
    if (!ReadRegularFile(file, kMaxSoundFileBytes, read, why)) {
        error = file.string() + ": " + why;
        return nullptr;
    }
    const std::vector<uint8_t> bytes(read.begin(), read.end());
    auto clip = decode(bytes, std::move(name), why);
    // On success `error` is left untouched.
    if (!clip) {
        error = file.string() + ": " + why;
    }
    return clip;
}

}  // namespace engine
