/*
 * Builds sound clips from float or 16-bit samples and reads them back in either form. Both Create
 * overloads run the same shape check, cut the samples to whole frames and fill only the vector
 * that matches format_. SampleAt and ToInt16 choose their vector by format_ and rely on that
 * trimming to index it.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace engine {

namespace {

// Both values are divisors later: Create divides by the channel count, and the mixer divides by
// the rate when it tests for a clip's end.
bool CheckShape(const std::string& name, int sampleRate, int channels) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Debug::LogError(StrFormat("audio: clip '%s' has %d channels at %d Hz; only mono or stereo at a positive rate",
                                  name.c_str(), channels, sampleRate));
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples) {
    if (!CheckShape(name, sampleRate, channels)) return nullptr;
    // The constructor is private, so make_shared could not call it. The pointer stays non-const
    // only until the fields are filled.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = AudioSampleFormat::Float32;
    // Integer division drops a partial frame: 7 stereo samples give 3 frames, and the resize keeps
    // 6 samples.
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    samples.resize(clip->frames_ * static_cast<std::size_t>(channels));
    clip->float_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels,
                                                   std::vector<std::int16_t> samples) {
    if (!CheckShape(name, sampleRate, channels)) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->sampleRate_ = sampleRate;
    clip->channels_ = channels;
    clip->format_ = AudioSampleFormat::Int16;
    clip->frames_ = samples.size() / static_cast<std::size_t>(channels);
    samples.resize(clip->frames_ * static_cast<std::size_t>(channels));
    clip->int16_ = std::move(samples);
    return clip;
}

float AudioClip::SampleAt(std::size_t frame, int channel) const {
    if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
    // Interleaved layout: in stereo, frame 2 of channel 1 is at index 5.
    std::size_t i = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
    if (format_ == AudioSampleFormat::Float32) return float_[i];
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 lands just below 1.
    return static_cast<float>(int16_[i]) / 32768.0f;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    if (format_ == AudioSampleFormat::Int16) return int16_;
    std::vector<std::int16_t> out(float_.size());
    for (std::size_t i = 0; i < float_.size(); ++i) {
        // Clamping comes first because a louder sample would not fit in 16 bits after scaling. 1.0
        // becomes 32767, -1.0 becomes -32767.
        float v = std::clamp(float_[i], -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

}  // namespace engine
