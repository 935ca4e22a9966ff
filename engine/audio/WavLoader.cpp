/*
 * Turns the bytes of a RIFF/WAVE file into an AudioClip by walking its chunks. Decode checks the
 * 12-byte header and then steps from chunk to chunk: "fmt " goes through ReadFormat, and the first
 * "data" chunk after it ends the walk with a finished clip. Load passes Decode to LoadClipFile as
 * the decoding step. In Decode a failure returns null and leaves the reason in `error`.
 */
#include "engine/audio/WavLoader.hpp"

#include <optional>
#include <string_view>

#include "engine/audio/ClipFile.hpp"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
// WAVE_FORMAT_EXTENSIBLE: the real format is the first two bytes of the sub-format GUID.
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the value low byte first, as RIFF stores it, so neither the host's byte order nor
// alignment matters: bytes 44 AC give 0xAC44, or 44100. The caller must have checked that two
// bytes are there.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Reads four bytes without a bounds check. The tag must be four characters long, so the space in
// "fmt " counts.
bool IsTag(const uint8_t* p, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(p), 4) == tag;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
};

std::optional<Format> ReadFormat(const uint8_t* chunk, uint32_t size, std::string& error) {
    if (size < 16) {
        error = "\"fmt \" chunk is " + std::to_string(size) + " bytes; it needs at least 16";
        return std::nullopt;
    }
    uint16_t tag = U16(chunk);
    // The sub-format starts at offset 24, so 26 bytes are needed to read its first two. A shorter
    // extensible chunk keeps the tag 0xFFFE and is refused below as not PCM.
    if (tag == kFormatExtensible && size >= 26) {
        tag = U16(chunk + 24);
    }
    const uint16_t channels = U16(chunk + 2);
    const uint32_t sampleRate = U32(chunk + 4);
    const uint16_t blockAlign = U16(chunk + 12);
    const uint16_t bits = U16(chunk + 14);
    if (tag != kFormatPcm) {
        error = "audio format is " + std::to_string(tag) + "; only 16-bit PCM (1) is supported";
    } else if (bits != 16) {
        error = "samples are " + std::to_string(bits) + "-bit; only 16-bit PCM is supported";
    } else if (channels != 1 && channels != 2) {
        error = "has " + std::to_string(channels) + " channels; only mono or stereo is supported";
    } else if (sampleRate == 0 || sampleRate > 384000) {
        // A frame is one 2-byte sample per channel: block align must be 2 for mono and 4 for
        // stereo.
        error = "sample rate " + std::to_string(sampleRate) + " is out of range";
    } else if (blockAlign != channels * 2) {
        error = "block align " + std::to_string(blockAlign) + " does not match " +
                std::to_string(channels) + " channels of 16 bits";
    } else {
        // The range check above ran on the unsigned value, so this cast cannot overflow.
        return Format{channels, static_cast<int>(sampleRate)};
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<AudioClip> WavLoader::Decode(const std::vector<uint8_t>& bytes, std::string name,
                                             std::string& error) {
    if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    std::optional<Format> format;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t size = U32(header + 4);
        const size_t body = at + 8;
        // Compares with the bytes left instead of adding `size` to `body`, a sum that could wrap
        // where size_t has 32 bits. The loop condition keeps `body` within the file, so the
        // subtraction cannot go below zero.
        if (size > bytes.size() - body) {
            error = "chunk \"" + std::string(reinterpret_cast<const char*>(header), 4) +
                    "\" claims " + std::to_string(size) + " bytes but the file ends after " +
                    std::to_string(bytes.size() - body);
            return nullptr;
        }
        if (IsTag(header, "fmt ")) {
            format = ReadFormat(bytes.data() + body, size, error);
            if (!format) {
                return nullptr;
            }
        } else if (IsTag(header, "data")) {
            if (!format) {
                error = "\"data\" chunk comes before the \"fmt \" chunk";
                return nullptr;
            }
            const size_t frameBytes = static_cast<size_t>(format->channels) * 2;
            if (size == 0) {
                error = "\"data\" chunk holds no samples";
                return nullptr;
            }
            // A stereo frame takes 4 bytes, so 6 bytes are refused while 8 bytes pass and give 4
            // interleaved samples, or 2 frames.
            if (size % frameBytes != 0) {
                error = "\"data\" chunk of " + std::to_string(size) +
                        " bytes does not hold whole sample frames";
                return nullptr;
            }
            auto clip = std::make_unique<AudioClip>(std::move(name));
            clip->channels = format->channels;
            clip->sampleRate = format->sampleRate;
            clip->samples.resize(size / 2);
            for (size_t i = 0; i < clip->samples.size(); ++i) {
                // The cast reads the 16 bits as a signed sample: 0xFFFF becomes -1.
                clip->samples[i] = static_cast<int16_t>(U16(bytes.data() + body + 2 * i));
            }
            return clip;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    // Reached only when the walk met no "data" chunk; if both chunks are absent, "fmt " is the one
    // reported.
    error = format ? "has no \"data\" chunk" : "has no \"fmt \" chunk";
    return nullptr;
}

std::unique_ptr<AudioClip> WavLoader::Load(const std::filesystem::path& file, std::string name,
                                           std::string& error) {
    return LoadClipFile(file, std::move(name), error,
                        [](const std::vector<uint8_t>& bytes, std::string clip, std::string& why) {
                            return Decode(bytes, std::move(clip), why);
                        });
}

}  // namespace engine
