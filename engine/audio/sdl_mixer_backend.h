#pragma once
// The sound output over SDL2_mixer: one mixer channel per voice. Clips are converted
// once to the device's format (rate, channels) and kept while any voice or the game
// holds them. SDL_mixer has no playback rate, so a pitch other than 1 plays a copy
// resampled for it: pitches are rounded to steps of 0.02 and clamped to [0.25, 4], and
// each (clip, step) is converted once. A start offset plays from inside the buffer (a
// looping voice started mid-clip loops a rotated copy so each loop is whole).
// Changing the pitch or loop flag of a playing voice restarts it where it should be
// by the device clock.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/audio_backend.h"

namespace engine {

struct MixerFormat {
    int rate = 44100;
    SDL_AudioFormat format = AUDIO_S16SYS;
    int channels = 2;
    int frameBytes() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8; }
};

// The clip's sound as the device plays it at `pitch` (already rounded); empty when SDL
// cannot convert it (one log line).
std::vector<std::uint8_t> ConvertClip(const AudioClip& clip, float pitch, const MixerFormat& to);
// The pitch step a voice plays at: clamped, then rounded to 0.02.
float QuantizedPitch(float pitch);

class SdlMixerBackend final : public AudioMixerBackend {
public:
    ~SdlMixerBackend() override { Close(); }

    const char* name() const override { return "sdl"; }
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
    const MixerFormat& format() const { return format_; }
    // Converted sounds kept (clip × pitch step).
    std::size_t cachedSounds() const;

private:
    using Sound = std::vector<std::uint8_t>;
    struct ClipSounds {
        AudioClipPtr clip;
        std::map<int, Sound> byPitch;  // pitch step in thousandths
    };
    struct Channel {
        AudioClipPtr clip;
        VoiceSettings settings;
        float playedPitch = 1;
        const Sound* sound = nullptr;
        std::vector<std::uint8_t> rotated;
        Mix_Chunk chunk{};
        double startedAt = 0;
        double startSeconds = 0;
        double pausedAt = -1;
        double pausedFor = 0;
    };

    Channel* At(int voice);
    const Sound* SoundFor(const AudioClipPtr& clip, float pitch);
    void Start(int voice, Channel& ch, double startSeconds, bool paused);
    double Position(const Channel& ch) const;
    void DropUnusedSounds();

    bool open_ = false;
    bool warnedPlay_ = false;
    MixerFormat format_;
    std::vector<Channel> channels_;
    std::map<const AudioClip*, ClipSounds> cache_;
};

std::unique_ptr<AudioMixerBackend> MakeSdlMixerBackend();

}  // namespace engine
