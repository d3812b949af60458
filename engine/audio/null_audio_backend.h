#pragma once
// The headless sound output: plays nothing, remembers what each voice was told,
// so tests can see what would be heard.
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioMixerBackend {
public:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        float startSeconds = 0;
        bool playing = false;
        bool paused = false;
    };

    const char* name() const override { return "null"; }
    bool Open(int sampleRate, int maxVoices) override;
    void Close() override;
    void PlayVoice(int voice, const AudioClipPtr& clip, const VoiceSettings& settings, float startSeconds) override;
    void StopVoice(int voice) override;
    void SetVoiceVolume(int voice, float volume) override;
    void SetVoicePitch(int voice, float pitch) override;
    void SetVoiceLoop(int voice, bool loop) override;
    void PauseVoice(int voice, bool paused) override;
    bool IsVoicePlaying(int voice) const override;

    bool isOpen() const { return open_; }
    int sampleRate() const { return sampleRate_; }
    // Null for a voice number out of range.
    const Voice* voice(int index) const;
    int playingVoiceCount() const;
    int playCalls() const { return playCalls_; }

private:
    Voice* At(int index);
    bool open_ = false;
    int sampleRate_ = 0;
    int playCalls_ = 0;
    std::vector<Voice> voices_;
};

}  // namespace engine
