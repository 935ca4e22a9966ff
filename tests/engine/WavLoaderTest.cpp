/*
 * Checks the WAV decoder by building small files in memory and breaking one part of them at a
 * time. MakeWav turns a WavSpec into the bytes of a complete file, and the tests hand those to
 * WavLoader::Decode or, through a file on disk, to WavLoader::Load. A refusal shows as a null clip
 * plus a text in the error string, so the failing cases check both.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavLoader.hpp"
#include "engine/core/World.hpp"

namespace {

// Low byte first, as RIFF stores its numbers. The masks drop whatever lies above 16 bits, so
// 0x7FFF becomes FF 7F.
void Put16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

void PutTag(std::vector<uint8_t>& bytes, const char* tag) {
    // One byte at a time: GCC 12 at -O3 misreads a four-byte range insert as an overflow.
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// A WAVE file as a sound editor writes one; the fields are there to be broken one at a time.
struct WavSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 22050;
    uint16_t bits = 16;
    // Four little-endian samples that reach both ends of the range: 01 00 is 1, FF 7F is 32767, 00
    // 80 is -32768 and FE FF is -2.
    std::vector<uint8_t> data = {0x01, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0xFE, 0xFF};
    // A chunk the decoder must step over, odd-sized so that its padding byte counts.
    bool extraChunk = false;
    // Bytes cut off the end of the file.
    size_t truncate = 0;
};

std::vector<uint8_t> MakeWav(const WavSpec& spec) {
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    // Holds the place of the RIFF size, which is filled in below once the length is known.
    Put32(bytes, 0);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, spec.format);
    Put16(bytes, spec.channels);
    Put32(bytes, spec.sampleRate);
    // Bytes in one sample frame: 1 * 16 / 8 = 2 by default, 4 for stereo.
    const uint32_t blockAlign = spec.channels * spec.bits / 8u;
    Put32(bytes, spec.sampleRate * blockAlign);
    Put16(bytes, blockAlign);
    Put16(bytes, spec.bits);
    if (spec.extraChunk) {
        PutTag(bytes, "LIST");
        // Claims 3 bytes though 4 follow: RIFF pads an odd chunk to an even length and leaves the
        // padding out of the size.
        Put32(bytes, 3);
        bytes.insert(bytes.end(), {'a', 'b', 'c', 0});
    }
    PutTag(bytes, "data");
    Put32(bytes, static_cast<uint32_t>(spec.data.size()));
    bytes.insert(bytes.end(), spec.data.begin(), spec.data.end());
    // The size leaves out the 8 bytes of the RIFF tag and the size field itself, so the default
    // 52-byte file stores 44.
    const uint32_t riffSize = static_cast<uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i) {
        bytes[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riffSize >> (8 * i));
    }
    // Cut last, so the sizes written above still claim the full length.
    bytes.resize(bytes.size() - spec.truncate);
    return bytes;
}

}  // namespace

TEST(WavLoader, DecodesLittleEndianSignedSamples) {
    engine::World world;
    for (bool extraChunk : {false, true}) {
        WavSpec spec;
        spec.extraChunk = extraChunk;
        std::string error;
        auto clip = engine::WavLoader::Decode(MakeWav(spec), "pop", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name(), "pop");
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 32767, -32768, -2}));
        EXPECT_FLOAT_EQ(clip->length(), 4.0f / 22050.0f);
    }
}

TEST(WavLoader, DecodesStereoFrames) {
    engine::World world;
    WavSpec spec;
    spec.channels = 2;
    spec.sampleRate = 44100;
    std::string error;
    auto clip = engine::WavLoader::Decode(MakeWav(spec), "stereo", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->samples.size(), 4u);
    // Length counts frames, not samples: 4 samples over 2 channels make 2 frames.
    EXPECT_FLOAT_EQ(clip->length(), 2.0f / 44100.0f);
}

TEST(WavLoader, RefusesWhatIsNotSixteenBitPcm) {
    engine::World world;
    struct Case {
        const char* what;
        WavSpec spec;
        const char* expected;
    };
    auto with = [](auto change) {
        WavSpec spec;
        change(spec);
        return spec;
    };
    // The expected texts are fragments of the message. In "header only" 8 bytes of data plus the
    // 8-byte chunk header are cut, which leaves 36 of 52 bytes and ends the file right after the
    // format chunk.
    const Case cases[] = {
        {"8-bit", with([](WavSpec& s) { s.bits = 8; }), "8-bit"},
        {"24-bit", with([](WavSpec& s) { s.bits = 24; }), "24-bit"},
        {"float samples", with([](WavSpec& s) { s.format = 3; }), "audio format is 3"},
        {"five channels", with([](WavSpec& s) { s.channels = 5; }), "5 channels"},
        {"no sample rate", with([](WavSpec& s) { s.sampleRate = 0; }), "sample rate 0"},
        {"truncated data", with([](WavSpec& s) { s.truncate = 3; }), "\"data\" claims 8 bytes"},
        {"half a sample", with([](WavSpec& s) {
             s.data = {1, 2, 3};
         }),
         "whole sample frames"},
        {"no samples", with([](WavSpec& s) { s.data.clear(); }), "holds no samples"},
        {"header only", with([](WavSpec& s) { s.truncate = s.data.size() + 8; }), "no \"data\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(engine::WavLoader::Decode(MakeWav(c.spec), "bad", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    // At 13 bytes this is longer than the 12-byte RIFF/WAVE opening, so the tags decide and not
    // the length.
    const std::vector<uint8_t> text = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(engine::WavLoader::Decode(text, "mp3", error));
    EXPECT_EQ(error, "not a RIFF/WAVE file");
}

TEST(WavLoader, LoadNamesTheFileInItsError) {
    engine::World world;
    const auto file = std::filesystem::temp_directory_path() /
                      ("flasksort-wav-" + std::to_string(::getpid()) + ".wav");
    WavSpec spec;
    spec.bits = 8;
    const std::vector<uint8_t> bytes = MakeWav(spec);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::string error;
    EXPECT_FALSE(engine::WavLoader::Load(file, "eight", error));
    // A result of 0 from rfind with start 0 means the message begins with the path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    std::filesystem::remove(file);

    EXPECT_FALSE(engine::WavLoader::Load(file, "gone", error));
    EXPECT_EQ(error, file.string() + ": cannot read the file");
}
