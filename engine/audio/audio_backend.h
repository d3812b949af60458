#pragma once
// The fixed set of calls every sound output provides (null, SDL_mixer, web).
// The AudioSystem decides which voice plays what and for how long on the engine
// clock; a backend only makes the sound. Voices are numbered 0..maxVoices-1, so a
// backend can map them straight to mixer channels.
#include "engine/audio/audio_clip.h"

namespace engine {

struct VoiceSettings {
    float volume = 1.0f;  // final gain in [0, 1], source volume, mute and master applied
    float pitch = 1.0f;   // playback-rate factor, >= 0
    bool loop = false;
};

class AudioMixerBackend {
public:
    virtual ~AudioMixerBackend() = default;

    // Short tag for log lines ("null", "sdl").
    virtual const char* name() const = 0;
    // False means no device: the system keeps timing its voices and stays silent.
    virtual bool Open(int sampleRate, int maxVoices) = 0;
    virtual void Close() = 0;

    // Starts the clip on the voice from `startSeconds` into it, replacing whatever it played.
    virtual void PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings,
                           float startSeconds) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    virtual void SetVoicePitch(int voice, float pitch) = 0;
    virtual void SetVoiceLoop(int voice, bool loop) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    // The device's own view; the system's timing is what the game reads.
    virtual bool IsVoicePlaying(int voice) const = 0;
};

}  // namespace engine
