/*
 * Reads a whole file into memory and leaves its format to the decoder passed in, adding the path
 * to the decoder's reason on failure.
 */
#include "engine/audio/ClipFile.hpp"

#include <fstream>
#include <iterator>

namespace engine {

std::unique_ptr<AudioClip> LoadClipFile(const std::filesystem::path& file, std::string name,
                                        std::string& error, const ClipDecoder& decode) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return nullptr;
    }
    // Stream buffer iterators copy raw bytes; formatted reading would skip whitespace.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::string why;
    auto clip = decode(bytes, std::move(name), why);
    if (!clip) {
        error = file.string() + ": " + why;
    }
    return clip;
}

}  // namespace engine
