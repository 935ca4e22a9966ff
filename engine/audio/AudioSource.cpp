/*
 * Passes a clip to the world's audio device, unless the source is inactive.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioDevice.hpp"
#include "engine/core/World.hpp"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Only negative scales are cut: volume 0.5 with scale 3 gives 1.5.
    float level = std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    World::Current().audio().PlayOneShot(clip, level);
}

}  // namespace engine
