#pragma once
// A component that plays clips through the world's AudioSystem: one main voice
// (Play/Stop/Pause, looping if asked) and any number of fire-and-forget one-shots.
// Hiding or disabling the source stops everything it plays; showing it again
// plays the clip when playOnAwake is set.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy carries the settings; it plays nothing yet.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;  // [0, 1]; out-of-range values are clamped when heard
    float pitch = 1.0f;   // playback rate; 0 holds the sound where it is, below 0 counts as 0
    bool mute = false;    // still plays (and times out), silently
    bool playOnAwake = true;

    // Plays `clip` from the start, cutting the main voice if it played.
    void Play();
    // Stops the main voice and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // A one-shot of the clip at volume × volumeScale; it ignores loop and Stop-free
    // restarts of the main voice, and ends on its own.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

    // True while the main voice or a one-shot is heard (paused does not count).
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    AudioSystem::VoiceId main_ = 0;
};

}  // namespace engine
