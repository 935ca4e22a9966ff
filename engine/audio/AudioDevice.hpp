#pragma once
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Where sounds go. The desktop and browser builds install an OpenAL device; tests, headless runs
// and machines without a sound device keep the recording one, which stays silent.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip without stopping sounds already playing.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

class RecordingAudioDevice final : public AudioDevice {
public:
    void PlayOneShot(const AudioClip& clip, float volume) override;
    // Names of the clips played, in order.
    std::vector<std::string> played;
};

}  // namespace engine
