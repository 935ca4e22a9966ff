/*
 * Plays short sounds through a fixed pool of OpenAL sources that the constructor makes once. A
 * play finds or uploads the clip's buffer, picks a voice, attaches the buffer and stamps the voice
 * with a rising serial; that serial is the voices' age, by which the next one to reuse is chosen.
 * The AL calls act on the current context, so it is made current before the constructor runs and
 * stays so until the destructor has deleted the sources and buffers.
 */
#include "engine/platform/openal/OpenAlAudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/openal/HeldStandardError.hpp"

namespace engine {

namespace {
ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* AsContext(void* context) {
    return static_cast<ALCcontext*>(context);
}
}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device) {
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Nothing owns the device or context yet, so a failure here frees them by hand, the context
    // before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioDevice> opened(new OpenAlAudioDevice(device, context));
    // Returning null destroys `opened`, whose destructor closes the context and device. A device
    // handed out therefore has at least one voice, which FreeVoice relies on when it takes the
    // front of the pool.
    if (opened->voices_.empty()) {
        return nullptr;
    }
    return opened;
}

std::unique_ptr<AudioDevice> OpenAlAudioDevice::OpenOrSilent(const std::string& deviceName) {
    // Without sound, ALSA and OpenAL each say so in lines of their own; the one line below says
    // it for the game. Whatever they say when a device does open is passed on.
    HeldStandardError libraries;
    std::unique_ptr<OpenAlAudioDevice> device = Open(deviceName);
    // Released before the line below is logged, since what is written to standard error while held
    // is dropped when no device opened.
    libraries.Release(device != nullptr);
    if (device) {
        return device;
    }
    Log::Info("No sound device could be opened; the game plays silently");
    return std::make_unique<RecordingAudioDevice>();
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context)
    : device_(device), context_(context) {
    // Clears any earlier error, which the check in the loop would otherwise take for a failed
    // source.
    alGetError();
    for (int i = 0; i < kVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // A system with fewer sources gives a smaller pool: if the sixth fails, the five already
        // made are used.
        if (alGetError() != AL_NO_ERROR) {
            break;
        }
        // Sounds of this game are flat, not placed in the world.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        voices_.push_back({source, 0});
    }
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (const Voice& voice : voices_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (const auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer.name);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(context_));
    alcCloseDevice(AsDevice(device_));
}

void OpenAlAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return;
    }
    Voice& voice = FreeVoice();
    // OpenAL changes the buffer of a stopped or unused source only, and the voice may still be
    // playing.
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice.source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcePlay(voice.source);
    // Incremented first, so the first play gets 1 and 0 stays the mark of a voice that never
    // played.
    voice.started = ++serial_;
}

std::vector<unsigned> OpenAlAudioDevice::voicesByAge() const {
    std::vector<Voice> sorted = voices_;
    // Voices that never played share the serial 0; the stable sort keeps them in pool order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Voice& a, const Voice& b) { return a.started < b.started; });
    std::vector<unsigned> names;
    names.reserve(sorted.size());
    for (const Voice& voice : sorted) {
        names.push_back(voice.source);
    }
    return names;
}

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
    auto it = buffers_.find(&clip);
    // The address finds the entry and the handle confirms it; on a mismatch the entry's buffer
    // name is kept and refilled below.
    if (it != buffers_.end() && it->second.clip == clip.handle()) {
        return it->second.name;
    }
    ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate <= 0 ||
        clip.samples.empty()) {
        Log::Warning("The sound " + clip.name() +
                     " has no samples or a layout OpenAL cannot play; it stays silent");
        return 0;
    }
    alGetError();
    ALuint name = 0;
    if (it != buffers_.end()) {
        // The old clip at this address is gone; no voice may hold its buffer while it is refilled.
        name = it->second.name;
        for (const Voice& voice : voices_) {
            ALint attached = 0;
            alGetSourcei(voice.source, AL_BUFFER, &attached);
            if (static_cast<ALuint>(attached) == name) {
                alSourceStop(voice.source);
                alSourcei(voice.source, AL_BUFFER, 0);
            }
        }
    } else {
        alGenBuffers(1, &name);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
    }
    alBufferData(name, format, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    // With the entry erased nothing is remembered of the failure, so the next play of the clip
    // tries the upload again.
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL refused the samples of the sound " + clip.name() +
                     "; it stays silent");
        alDeleteBuffers(1, &name);
        buffers_.erase(&clip);
        return 0;
    }
    buffers_[&clip] = {name, clip.handle()};
    return name;
}

// Finds in one pass the idle voice that started first and the voice that started first of all, and
// prefers the idle one. With serials 5, 3 and 7 where only 3 is playing, it returns 5; with all
// three playing, it returns 3.
OpenAlAudioDevice::Voice& OpenAlAudioDevice::FreeVoice() {
    Voice* oldestIdle = nullptr;
    Voice* oldest = &voices_.front();
    for (Voice& voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && (!oldestIdle || voice.started < oldestIdle->started)) {
            oldestIdle = &voice;
        }
        if (voice.started < oldest->started) {
            oldest = &voice;
        }
    }
    return oldestIdle ? *oldestIdle : *oldest;
}

}  // namespace engine
