/*
 * Plays clips through an AudioSource and looks at what reaches the world's audio device: which
 * clips, in which order and how loud.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class VolumeRecordingDevice final : public engine::AudioDevice {
public:
    void PlayOneShot(const AudioClip&, float volume) override { volumes.push_back(volume); }
    std::vector<float> volumes;
};

TEST(AudioSourceOneShot, ReachesTheWorldsDeviceInOrderAndOverlapping) {
    engine::World world;
    AudioClip pop{"pop"};
    AudioClip win{"win"};
    auto* source = GameObject::Create("sound")->AddComponent<AudioSource>();
    source->PlayOneShot(pop);
    source->PlayOneShot(win);
    source->PlayOneShot(pop);
    // The cast relies on a new world starting with a recording device.
    auto& device = static_cast<engine::RecordingAudioDevice&>(world.audio());
    EXPECT_EQ(device.played, (std::vector<std::string>{"pop", "win", "pop"}));
}

TEST(AudioSourceOneShot, ScalesByVolumeAndStaysSilentWhenOff) {
    engine::World world;
    auto device = std::make_unique<VolumeRecordingDevice>();
    // The world takes ownership of the device below, so this plain pointer is kept for reading the
    // volumes and is good only while the world holds the device.
    VolumeRecordingDevice* volumes = device.get();
    world.SetAudioDevice(std::move(device));
    AudioClip pop{"pop"};
    auto* source = GameObject::Create("sound")->AddComponent<AudioSource>();
    source->volume = 0.5f;
    source->PlayOneShot(pop, 0.5f);
    source->volume = 3.0f;
    source->PlayOneShot(pop);
    source->SetEnabled(false);
    source->PlayOneShot(pop);
    source->SetEnabled(true);
    source->gameObject()->SetActive(false);
    source->PlayOneShot(pop);
    // Two of the four calls get through: 0.5 * 0.5 gives 0.25, and a volume of 3 is capped at 1. A
    // disabled source or an inactive object sends nothing.
    ASSERT_EQ(volumes->volumes.size(), 2u);
    EXPECT_FLOAT_EQ(volumes->volumes[0], 0.25f);
    EXPECT_FLOAT_EQ(volumes->volumes[1], 1.0f);
}

}  // namespace
