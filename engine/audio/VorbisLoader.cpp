/*
 * Decodes Ogg Vorbis bytes into a clip of interleaved 16-bit samples. The headers are checked
 * first, then stb_vorbis opens the data in a buffer that grows on demand, and the channel count
 * and rate are vetted before blocks of samples are appended up to a length limit. A failure at any
 * stage returns null with a reason, and a partly filled clip is discarded.
 */
#include "engine/audio/VorbisLoader.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <array>
#include <climits>
#include <vector>

#include "engine/audio/ClipFile.hpp"
#include "engine/audio/OggVorbisHeaders.hpp"
#include "engine/core/Format.hpp"

namespace engine {

namespace {

// Gives the end of a sentence; the caller puts "cannot be read as Ogg Vorbis: " before it.
std::string Reason(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "it needs more memory than a clip may use";
        case VORBIS_feature_not_supported:
            return "it uses a Vorbis feature from before 2004 (floor 0)";
        case VORBIS_too_many_channels:
            return "it has too many channels";
        case VORBIS_unexpected_eof:
            return "the file ends too early";
        case VORBIS_missing_capture_pattern:
            return "it is not an Ogg file";
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream:
            return "its Vorbis stream is broken";
        case VORBIS_ogg_skeleton_not_supported:
            return "it holds an Ogg Skeleton, which is not supported";
        default:
            return "its Ogg structure is broken (stb_vorbis error " + std::to_string(code) + ")";
    }
}

// Lets the unique_ptr close the decoder on every return path.
struct Closer {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};

// The decoder works in memory of ours: nothing it takes can leak (it leaks its own when some
// broken files fail to open), and a file that claims huge tables gets no more than this.
constexpr size_t kFirstArena = size_t{256} << 10;
// Growing fourfold from 256 KiB gives tries at 1, 4 and 16 MiB, four in all.
constexpr size_t kLargestArena = size_t{16} << 20;

}  // namespace

std::unique_ptr<AudioClip> VorbisLoader::Decode(const std::vector<uint8_t>& bytes, std::string name,
                                                std::string& error, float longestSeconds) {
    // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "is too large for a sound";
        return nullptr;
    }
    // Must stay ahead of the open call, which parses the same headers.
    if (!CheckOggVorbisHeaders(bytes, error)) {
        error = "cannot be read as Ogg Vorbis: " + error;
        return nullptr;
    }
    int code = 0;
    // Declared before the decoder so that it is destroyed after it: closing the decoder still uses
    // this memory.
    std::vector<char> arena;
    std::unique_ptr<stb_vorbis, Closer> vorbis;
    for (size_t size = kFirstArena; !vorbis && size <= kLargestArena; size *= 4) {
        // Refilling may move the buffer, which is fine because no decoder is open at the start of
        // a round.
        arena.assign(size, 0);
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        vorbis.reset(
            stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &code, &alloc));
        // Only a lack of memory can be cured by a bigger buffer. If the largest is still too
        // small, the code stays set and Reason reports it.
        if (code != VORBIS_outofmem) {
            break;
        }
    }
    if (!vorbis) {
        error = "cannot be read as Ogg Vorbis: " + Reason(code);
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != 1 && info.channels != 2) {
        error =
            "has " + std::to_string(info.channels) + " channels; only mono or stereo is supported";
        return nullptr;
    }
    // The upper bound also keeps the rate within an int when it is stored in the clip.
    if (info.sample_rate == 0 || info.sample_rate > 384000) {
        error = "sample rate " + std::to_string(info.sample_rate) + " is out of range";
        return nullptr;
    }
    // Counted in frames, one sample for each channel: 60 s at 44100 Hz is 2646000.
    const size_t mostFrames =
        static_cast<size_t>(longestSeconds * static_cast<float>(info.sample_rate));
    auto clip = std::make_unique<AudioClip>(std::move(name));
    clip->channels = info.channels;
    clip->sampleRate = static_cast<int>(info.sample_rate);
    // Decoded a block at a time, so a file that claims an endless stream stops at the limit.
    std::array<int16_t, 4096> block;
    for (;;) {
        // The size passed is in samples but the result is in frames, so a stereo block of 4096
        // holds at most 2048 frames. Zero means the stream has ended.
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis.get(), info.channels, block.data(), static_cast<int>(block.size()));
        if (frames <= 0) {
            break;
        }
        clip->samples.insert(clip->samples.end(), block.begin(),
                             block.begin() + frames * info.channels);
        // Samples are divided by channels to compare frames with frames. A clip exactly at the
        // limit passes, and a longer one is dropped at most one block past it.
        if (clip->samples.size() / static_cast<size_t>(info.channels) > mostFrames) {
            error =
                "lasts longer than " + FormatFloat(longestSeconds) + " s; clips are short sounds";
            return nullptr;
        }
    }
    // Valid headers can come without any audio after them.
    if (clip->samples.empty()) {
        error = "holds no samples";
        return nullptr;
    }
    return clip;
}

// The lambda drops Decode's fourth parameter to match ClipDecoder, so files get the default length
// limit.
std::unique_ptr<AudioClip> VorbisLoader::Load(const std::filesystem::path& file, std::string name,
                                              std::string& error) {
    return LoadClipFile(file, std::move(name), error,
                        [](const std::vector<uint8_t>& bytes, std::string clip, std::string& why) {
                            return Decode(bytes, std::move(clip), why);
                        });
}

}  // namespace engine
