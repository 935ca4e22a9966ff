/*
 * Plays made-up clips through the OpenAL device and asks OpenAL itself which sources play, at what
 * gain and from which buffer. The fixture opens a device for each test and skips the test if none
 * opens; the fallback test does without the fixture and asks for a device name that does not
 * exist. Many checks rest on voicesByAge, which lists the voice used longest ago first and the
 * latest last. Since mixing runs in real time, clip lengths are chosen so that sounds surely
 * overlap or surely end.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/openal/OpenAlAudioDevice.hpp"

namespace {

using engine::LogLevel;
using engine::OpenAlAudioDevice;

// OpenAL Soft's "null" back-end mixes in real time without any sound card, so voices start,
// overlap and finish as on a real device, on a CI machine too. OpenAL reads the setting once, at
// its first call, so it is made before any test runs.
const int kNullBackEnd = setenv("ALSOFT_DRIVERS", "null", 1);

// The length is cut to whole frames before it is multiplied by the channels, so a stereo clip
// always has an even number of samples: 0.05 s in stereo is 400 frames, 800 samples. The samples
// are all alike, as the tests look at sources and buffers, not at the sound.
engine::AudioClip MakeClip(const std::string& name, float seconds, int channels = 1) {
    engine::AudioClip clip(name);
    clip.sampleRate = 8000;
    clip.channels = channels;
    clip.samples.assign(static_cast<size_t>(seconds * 8000.0f) * static_cast<size_t>(channels),
                        1000);
    return clip;
}

ALint SourceInt(unsigned source, ALenum what) {
    // Starts at 0 because OpenAL leaves the value alone when it rejects a query.
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

bool Playing(unsigned source) {
    return SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING;
}

class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setenv returns 0 on success; without the setting the tests might reach for a real sound
        // card.
        ASSERT_EQ(kNullBackEnd, 0);
        device = OpenAlAudioDevice::Open();
        if (!device) {
            GTEST_SKIP() << "OpenAL Soft has no null back-end here";
        }
    }

    // Waits until only `count` voices still play; false if more do after two seconds.
    bool WaitUntilPlaying(int count) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            int playing = 0;
            for (unsigned voice : device->voicesByAge()) {
                playing += Playing(voice) ? 1 : 0;
            }
            if (playing <= count) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Declared before the device, so it is destroyed after it.
    engine::World world;
    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST(OpenAlFallbackTest, NoDeviceMeansTheSilentRecordingDeviceAndOneInfoLine) {
    engine::World world;
    engine::ScopedLogRecorder log;
    auto device = OpenAlAudioDevice::OpenOrSilent("flasksort: no such sound device");
    // The cast proves which kind of device came back, and gives access to its list of played clip
    // names.
    auto* silent = dynamic_cast<engine::RecordingAudioDevice*>(device.get());
    ASSERT_NE(silent, nullptr);
    EXPECT_TRUE(log.sink().Contains(LogLevel::Info,
                                    "No sound device could be opened; the game plays silently"));
    EXPECT_EQ(log.sink().lines.size(), 1u);
    engine::AudioClip clip = MakeClip("tap", 0.1f);
    device->PlayOneShot(clip, 1.0f);
    EXPECT_EQ(silent->played, std::vector<std::string>{"tap"});
}

TEST_F(OpenAlAudioDeviceTest, UploadsEachClipOnceHoweverOftenItPlays) {
    engine::AudioClip tap = MakeClip("tap", 0.05f);
    engine::AudioClip win = MakeClip("win", 0.05f, 2);
    for (int i = 0; i < 5; ++i) {
        device->PlayOneShot(tap, 1.0f);
    }
    device->PlayOneShot(win, 1.0f);
    EXPECT_EQ(device->bufferCount(), 2u);
}

TEST_F(OpenAlAudioDeviceTest, OneShotsOverlapEachAtItsOwnVolume) {
    engine::AudioClip tap = MakeClip("tap", 1.0f);
    device->PlayOneShot(tap, 0.25f);
    device->PlayOneShot(tap, 1.0f);
    device->PlayOneShot(tap, 3.0f);  // more than full volume is full volume
    std::vector<unsigned> voices = device->voicesByAge();
    ASSERT_EQ(voices.size(), static_cast<size_t>(OpenAlAudioDevice::kVoices));
    // The three latest voices stand at the end in the order they were played, so their gains can
    // be compared as a list: 0.25, 1 and the 3.0 held down to 1.
    std::vector<unsigned> used(voices.end() - 3, voices.end());
    std::vector<float> gains;
    for (unsigned voice : used) {
        EXPECT_TRUE(Playing(voice));
        float gain = 0.0f;
        alGetSourcef(voice, AL_GAIN, &gain);
        gains.push_back(gain);
    }
    EXPECT_EQ(gains, (std::vector<float>{0.25f, 1.0f, 1.0f}));
}

TEST_F(OpenAlAudioDeviceTest, WhenEveryVoiceIsBusyTheOldestSoundGivesWay) {
    engine::AudioClip longSound = MakeClip("long", 2.0f);
    engine::AudioClip tap = MakeClip("tap", 2.0f);
    // Two seconds each, so that no voice falls free before the extra sound is played.
    for (int i = 0; i < OpenAlAudioDevice::kVoices; ++i) {
        device->PlayOneShot(longSound, 1.0f);
    }
    // Both are noted before the tap, which moves the voice it takes to the back of the list.
    unsigned oldest = device->voicesByAge().front();
    unsigned second = device->voicesByAge()[1];
    device->PlayOneShot(tap, 1.0f);

    EXPECT_EQ(device->voicesByAge().back(), oldest);
    // Every voice shared one clip until now, so a differing buffer shows that the oldest plays the
    // tap while the second was left alone.
    EXPECT_NE(SourceInt(oldest, AL_BUFFER), SourceInt(second, AL_BUFFER));
    for (unsigned voice : device->voicesByAge()) {
        EXPECT_TRUE(Playing(voice));
    }
}

TEST_F(OpenAlAudioDeviceTest, AFinishedVoiceIsReusedBeforeAnOlderSoundIsCutOff) {
    engine::AudioClip longSound = MakeClip("long", 2.0f);
    engine::AudioClip blip = MakeClip("blip", 0.01f);
    device->PlayOneShot(longSound, 1.0f);
    for (int i = 1; i < OpenAlAudioDevice::kVoices; ++i) {
        device->PlayOneShot(blip, 1.0f);
    }
    // Index 0 is the long sound and the rest are blips, in the order played; the next two sounds
    // should take the blips' voices 1 and 2.
    std::vector<unsigned> before = device->voicesByAge();
    ASSERT_TRUE(WaitUntilPlaying(1));

    device->PlayOneShot(longSound, 0.5f);
    device->PlayOneShot(longSound, 0.5f);
    std::vector<unsigned> after = device->voicesByAge();
    EXPECT_EQ(after[after.size() - 2], before[1]);
    EXPECT_EQ(after.back(), before[2]);
    for (unsigned voice : {before[0], before[1], before[2]}) {
        EXPECT_TRUE(Playing(voice));
    }
}

TEST_F(OpenAlAudioDeviceTest, AClipAtTheAddressOfAFreedOneIsUploadedAfresh) {
    std::optional<engine::AudioClip> clip;
    clip.emplace(MakeClip("short", 0.01f));
    device->PlayOneShot(*clip, 1.0f);
    // The short clip must have ended first, as OpenAL refuses to delete a buffer that a source
    // still uses.
    ASSERT_TRUE(WaitUntilPlaying(0));
    clip.reset();
    // An optional keeps its value in its own storage, so the second clip has the very address of
    // the first. Looked up by address alone, it would get the first clip's buffer.
    clip.emplace(MakeClip("longer", 0.5f));
    device->PlayOneShot(*clip, 1.0f);

    EXPECT_EQ(device->bufferCount(), 1u);
    ALint bytes = 0;
    // OpenAL answers a source's buffer name, an ALuint, through its ALint query.
    auto buffer = static_cast<ALuint>(SourceInt(device->voicesByAge().back(), AL_BUFFER));
    alGetBufferi(buffer, AL_SIZE, &bytes);
    // Half a second is 4000 samples of two bytes, 8000 bytes; the short clip's buffer would have
    // 160.
    EXPECT_EQ(bytes, static_cast<ALint>(clip->samples.size() * sizeof(int16_t)));
}

TEST_F(OpenAlAudioDeviceTest, ClipsOpenAlCannotPlayStaySilentWithAWarning) {
    struct Case {
        const char* name;
        int channels;
        float seconds;
    };
    for (const Case& c : {Case{"surround", 6, 0.1f}, Case{"empty", 1, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so the second count does not include the first case's
        // warning.
        engine::ScopedLogRecorder log;
        engine::AudioClip clip = MakeClip(c.name, c.seconds, c.channels);
        device->PlayOneShot(clip, 1.0f);
        EXPECT_EQ(log.sink().Count(LogLevel::Warning), 1);
        for (unsigned voice : device->voicesByAge()) {
            EXPECT_FALSE(Playing(voice));
        }
    }
    EXPECT_EQ(device->bufferCount(), 0u);
}

}  // namespace
