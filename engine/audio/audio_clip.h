#pragma once
// A sound in memory: interleaved samples at a sample rate, float or 16-bit.
// Clips are shared (sources and the mixer hold the same one) and never change
// once made, so a voice can keep reading a clip while the game drops it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AudioSampleFormat { Float32, Int16 };

class AudioClip {
public:
    // Channels must be 1 or 2 and the sample rate positive; otherwise it logs one
    // error naming the clip and returns null. A trailing partial frame is dropped.
    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<float> samples);
    static std::shared_ptr<const AudioClip> Create(std::string name, int sampleRate, int channels,
                                                   std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }  // samples per second per channel
    int channels() const { return channels_; }
    AudioSampleFormat format() const { return format_; }
    // Frames (one sample per channel each).
    std::size_t samples() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames_) / sampleRate_ : 0.0f; }

    // Raw data for a backend; only the one matching format() is filled.
    const std::vector<float>& floatData() const { return float_; }
    const std::vector<std::int16_t>& int16Data() const { return int16_; }
    // One sample in [-1, 1], whatever the format; out of range gives 0.
    float SampleAt(std::size_t frame, int channel = 0) const;
    // The same sound as 16-bit samples (what most devices take), clamped.
    std::vector<std::int16_t> ToInt16() const;

private:
    AudioClip() = default;
    std::string name_;
    int sampleRate_ = 0;
    int channels_ = 1;
    AudioSampleFormat format_ = AudioSampleFormat::Float32;
    std::size_t frames_ = 0;
    std::vector<float> float_;
    std::vector<std::int16_t> int16_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
