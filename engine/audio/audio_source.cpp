/*
 * Turns calls on the component into voice operations on the world's AudioSystem. Only the main
 * voice's id is kept, in main_, so stopping or pausing everything goes by owner, which reaches the
 * one-shots too. Play and PlayOneShot create the mixer if needed, while the other calls look it up
 * and do nothing without one.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"

namespace engine {

// main_ is left out and stays 0, so the copy cannot stop or seek the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      pitch(other.pitch),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

AudioSource::~AudioSource() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->StopAll(this);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(StrFormat("audio: can't play the disabled audio source on '%s'",
                                    gameObject() ? gameObject()->name.c_str() : "?"));
        return;
    }
    if (!clip) {
        Debug::LogWarning(StrFormat("audio: the audio source on '%s' has no clip to play",
                                    gameObject() ? gameObject()->name.c_str() : "?"));
        return;
    }
    AudioSystem& audio = AudioSystem::Get();
    // Cuts only the main voice; one-shots play on. An id that is 0 or whose voice has ended
    // matches nothing, so no check is needed.
    audio.Stop(main_);
    main_ = audio.Play(this, clip, 1.0f, false, 0.0f);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->StopAll(this);
    main_ = 0;
}

void AudioSource::Pause() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetPaused(this, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(StrFormat("audio: can't play a one-shot on the disabled audio source on '%s'",
                                    gameObject() ? gameObject()->name.c_str() : "?"));
        return;
    }
    if (!oneShot) {
        Debug::LogWarning(StrFormat("audio: PlayOneShot on '%s' was given no clip",
                                    gameObject() ? gameObject()->name.c_str() : "?"));
        return;
    }
    // The id is dropped: a one-shot can later be reached only through its owner.
    AudioSystem::Get().Play(this, oneShot, volumeScale, true, 0.0f);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = AudioSystem::Find();
    return audio && audio->IsPlaying(this);
}

float AudioSource::time() const {
    const AudioSystem* audio = AudioSystem::Find();
    // Gives 0 once the main voice has ended, even though main_ still holds its old id.
    return audio ? audio->Position(main_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* audio = AudioSystem::Find()) audio->SetPosition(main_, seconds);
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps a source without one from logging Play's warning whenever it is
    // enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
