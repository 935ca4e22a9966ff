#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/VorbisLoader.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::VorbisLoader;

std::vector<uint8_t> ShippedClip(const std::string& name) {
    std::ifstream in(std::string(FLASKSORT_SOURCE_DIR) + "/assets/sounds/" + name + ".ogg",
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clips are assets, which live in a world.
class VorbisLoaderTest : public ::testing::Test {
protected:
    engine::World world;
};

int Peak(const engine::AudioClip& clip) {
    int peak = 0;
    for (int16_t sample : clip.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// scripts/make-sounds makes mono clips at 22050 Hz, levelled to -3 dB (a peak of about 23000).
TEST_F(VorbisLoaderTest, DecodesTheShippedClipsToTheirSoundAndLength) {
    struct Case {
        const char* clip;
        float seconds;
    };
    for (const Case& c : {Case{"place_click", 0.045f}, Case{"complete_chime_1", 0.7f},
                          Case{"level_arpeggio_2", 0.85f}}) {
        SCOPED_TRACE(c.clip);
        std::string error;
        auto clip = VorbisLoader::Decode(ShippedClip(c.clip), c.clip, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), c.clip);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_NEAR(clip->length(), c.seconds, 0.01f);
        EXPECT_GT(Peak(*clip), 16000);
        EXPECT_LT(Peak(*clip), 32767);
    }
}

TEST_F(VorbisLoaderTest, RefusesWhatIsNotOggVorbisWithAReason) {
    const std::vector<uint8_t> wav = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    std::vector<uint8_t> headerOnly = ShippedClip("place_click");
    headerOnly.resize(40);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing", {}, "cannot be read as Ogg Vorbis"},
        {"a WAV file", wav, "not an Ogg file"},
        {"only the first page's start", headerOnly, "cannot be read as Ogg Vorbis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(VorbisLoader::Decode(c.bytes, "x", error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The comment header's lengths are the file's word; stb_vorbis writes wherever they point, so a
// file whose lengths overrun the header is refused before it gets that far.
TEST_F(VorbisLoaderTest, RefusesACommentHeaderWhoseLengthsOverrunIt) {
    const std::vector<uint8_t> whole = ShippedClip("place_pop_1");
    const std::vector<uint8_t> marker = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    const auto header = std::search(whole.begin(), whole.end(), marker.begin(), marker.end());
    ASSERT_NE(header, whole.end());
    const size_t vendor = static_cast<size_t>(header - whole.begin()) + marker.size();
    uint32_t vendorLength = 0;
    std::memcpy(&vendorLength, &whole[vendor], 4);
    const size_t count = vendor + 4 + vendorLength;
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"a vendor string past the end", vendor, 0xFFFFFFF0u},
        {"a vendor string longer than the file", vendor, 0x00100000u},
        {"more comments than bytes", count, 0x40000000u},
        {"a comment count that wraps when counted in bytes", count, 0x80000001u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> broken = whole;
        std::memcpy(&broken[c.at], &c.value, 4);
        std::string error;
        EXPECT_FALSE(VorbisLoader::Decode(broken, "broken", error));
        EXPECT_NE(error.find("comment header is broken"), std::string::npos) << error;
    }
}

// A file cut short or damaged anywhere (a failed copy, a bad download) is refused or decodes to
// what is left of it; it never reads past its bytes (the sanitizer build checks) or plays longer
// than the whole clip.
TEST_F(VorbisLoaderTest, SurvivesEveryCutAndDamagedByte) {
    const std::vector<uint8_t> whole = ShippedClip("complete_chime_1");
    ASSERT_GT(whole.size(), 1000u);
    std::string error;
    const size_t fullLength = VorbisLoader::Decode(whole, "whole", error)->samples.size();
    auto check = [&](const std::vector<uint8_t>& bytes) {
        std::string why;
        auto clip = VorbisLoader::Decode(bytes, "damaged", why);
        if (clip) {
            EXPECT_LE(clip->samples.size(), fullLength + 4096);
        } else {
            EXPECT_FALSE(why.empty());
        }
    };
    for (size_t cut = 0; cut < whole.size(); cut += 53) {
        check(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
    }
    for (size_t at = 0; at < whole.size(); at += 29) {
        std::vector<uint8_t> damaged = whole;
        damaged[at] ^= 0xA5;
        check(damaged);
    }
}

// The comment header's lengths are the decoder's to trust: a vendor text, a count or a comment
// claiming more than its packet holds once made it write outside its memory.
TEST_F(VorbisLoaderTest, RefusesACommentHeaderWhoseLengthsRunPastIt) {
    const std::vector<uint8_t> whole = ShippedClip("place_click");
    // The first page holds the 30-byte identification header; the comment header starts the
    // second page's data, after its segment table.
    const size_t second = 27 + 1 + 30;
    ASSERT_EQ(std::string(whole.begin() + second, whole.begin() + second + 4), "OggS");
    const size_t vendorAt = second + 27 + whole[second + 26] + 7;
    auto put32 = [](std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
        }
    };
    auto get32 = [&](size_t at) {
        return static_cast<uint32_t>(whole[at]) | static_cast<uint32_t>(whole[at + 1]) << 8 |
               static_cast<uint32_t>(whole[at + 2]) << 16 |
               static_cast<uint32_t>(whole[at + 3]) << 24;
    };
    const size_t countAt = vendorAt + 4 + get32(vendorAt);
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"a vendor text past the header", vendorAt, 0x7FFFFFFFu},
        {"a negative vendor length", vendorAt, 0xFFFFFFF0u},
        {"more comments than bytes", countAt, 0x40000000u},
        {"a comment past the header", countAt + 4, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> broken = whole;
        put32(broken, c.at, c.value);
        std::string error;
        EXPECT_FALSE(VorbisLoader::Decode(broken, "x", error));
        EXPECT_NE(error.find("comment"), std::string::npos) << error;
    }
}

TEST_F(VorbisLoaderTest, RefusesAClipLongerThanTheLimit) {
    std::string error;
    EXPECT_FALSE(VorbisLoader::Decode(ShippedClip("complete_chime_1"), "chime", error, 0.25f));
    EXPECT_NE(error.find("lasts longer than 0.25 s"), std::string::npos) << error;
    EXPECT_TRUE(VorbisLoader::Decode(ShippedClip("complete_chime_1"), "chime", error, 1.0f));
}

TEST_F(VorbisLoaderTest, LoadNamesTheFileItCannotRead) {
    std::string error;
    EXPECT_FALSE(VorbisLoader::Load("/nonexistent/clip.ogg", "clip", error));
    EXPECT_EQ(error, "/nonexistent/clip.ogg: cannot read the file");
}

}  // namespace
