#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

// Plays one-shots through OpenAL Soft. Each clip is uploaded once, on its first play; a fixed
// pool of voices lets sounds overlap, and when every voice is busy the one that started first
// gives way, since a new tap matters more than the tail of an old sound.
class OpenAlAudioDevice final : public AudioDevice {
public:
    static constexpr int kVoices = 16;

    // The system's default output when deviceName is empty. Null when no device opens.
    static std::unique_ptr<OpenAlAudioDevice> Open(const std::string& deviceName = {});
    // Open, or the silent recording device (with one info line) on a machine without sound.
    static std::unique_ptr<AudioDevice> OpenOrSilent(const std::string& deviceName = {});

    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;

    // OpenAL names of the voices, oldest start first, and of the uploaded clips' buffers.
    std::vector<unsigned> voicesByAge() const;
    size_t bufferCount() const { return buffers_.size(); }

private:
    struct Voice {
        unsigned source = 0;
        uint64_t started = 0;  // play serial; 0 for a voice that never played
    };
    struct Buffer {
        unsigned name = 0;
        Handle clip;  // tells a clip apart from a later one that reuses a freed clip's address
    };

    OpenAlAudioDevice(void* device, void* context);
    // The buffer holding the clip's samples; 0 when the clip has none or an unsupported layout.
    unsigned BufferFor(const AudioClip& clip);
    Voice& FreeVoice();

    void* device_;   // ALCdevice
    void* context_;  // ALCcontext
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Buffer> buffers_;
    uint64_t serial_ = 0;
};

}  // namespace engine
