#pragma once
// The world's mixer: a fixed set of voices, timed on the engine clock, that audio
// sources play through. It owns the sound output (the null one until another is set).
//
// Timing: voices advance at the start of each frame by the unscaled frame time, so
// sound goes on while the game is frozen (time scale 0) and a headless run, on the
// virtual clock, ends every clip at the same frame each time. A voice advances by
// frame time × pitch; a non-looping voice ends once it has played its clip's length
// (so a clip ends after length / pitch seconds); a looping voice plays until stopped.
// The device's own playback is never consulted: the engine clock is the truth.
//
// Voice cap: kMaxVoices at once. A new voice with none free takes the slot of the
// oldest non-looping voice; when every voice loops, the oldest voice goes.
#include <cstdint>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"

namespace engine {

class AudioSource;

class AudioSystem final : public System {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr int kSampleRate = 44100;

    AudioSystem();
    ~AudioSystem() override;

    // The current world's mixer, made on first use.
    static AudioSystem& Get();
    // The current world's mixer if one was made; null otherwise (nothing is playing then).
    static AudioSystem* Find();

    // Moves the playing voices over to the new output from where they are. A null
    // pointer puts the null output back.
    void SetBackend(std::unique_ptr<AudioMixerBackend> backend);
    AudioMixerBackend& backend() { return *backend_; }
    bool backendOpen() const { return backendOpen_; }

    // Every voice's gain is multiplied by this, in [0, 1].
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // While paused no voice advances or is heard; sources keep their voices.
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    // A voice id is never reused; 0 means none.
    using VoiceId = std::uint64_t;
    // Starts a voice for the source (its volume, pitch and mute are read every frame;
    // its loop flag too unless oneShot). Returns 0 without a clip.
    VoiceId Play(AudioSource* owner, const AudioClipPtr& clip, float volumeScale, bool oneShot, float startSeconds);
    void Stop(VoiceId id);
    void StopAll(const AudioSource* owner);
    void SetPaused(const AudioSource* owner, bool paused);
    bool IsPlaying(VoiceId id) const;
    // True while any voice of the source plays (paused ones do not count).
    bool IsPlaying(const AudioSource* owner) const;
    // Seconds into the clip, 0 for a voice that ended.
    float Position(VoiceId id) const;
    void SetPosition(VoiceId id, float seconds);

    int activeVoiceCount() const;
    std::uint64_t stolenVoiceCount() const { return stolen_; }

    void OnFrameStart() override;

private:
    struct Voice {
        VoiceId id = 0;  // 0: free
        AudioClipPtr clip;
        Ref<AudioSource> owner;
        float volumeScale = 1;
        bool oneShot = false;
        bool paused = false;
        double position = 0;
        VoiceSettings sent;
    };

    int TakeSlot();
    void Free(Voice& v);
    Voice* FindVoice(VoiceId id);
    const Voice* FindVoice(VoiceId id) const;
    VoiceSettings SettingsOf(const Voice& v) const;
    void Push(int slot, Voice& v);

    std::unique_ptr<AudioMixerBackend> backend_;
    bool backendOpen_ = false;
    Voice voices_[kMaxVoices];
    VoiceId nextId_ = 1;
    std::uint64_t stolen_ = 0;
    float masterVolume_ = 1;
    bool paused_ = false;
};

// Global listener controls, as games usually reach them.
struct AudioListener {
    static float volume() { return AudioSystem::Get().masterVolume(); }
    static void SetVolume(float v) { AudioSystem::Get().SetMasterVolume(v); }
    static bool pause() { return AudioSystem::Get().paused(); }
    static void SetPause(bool p) { AudioSystem::Get().SetPaused(p); }
};

}  // namespace engine
