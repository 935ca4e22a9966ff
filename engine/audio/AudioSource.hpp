#pragma once
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;

// Plays sounds for its object through the world's audio device.
class AudioSource : public Cloneable<AudioSource> {
public:
    float volume = 1.0f;  // 0..1

    // Starts the clip at volume * volumeScale, over whatever is already playing. A source that
    // is disabled or on an inactive object stays silent.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
