/*
 * Notes each requested clip's name and plays nothing; the volume is ignored.
 */
#include "engine/audio/AudioDevice.hpp"

#include "engine/audio/AudioClip.hpp"

namespace engine {

void RecordingAudioDevice::PlayOneShot(const AudioClip& clip, float) {
    played.push_back(clip.name());
}

}  // namespace engine
