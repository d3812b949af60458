#pragma once
// The game has no recorded sounds: effects are synthesised at start-up from a few
// numbers each (an oscillator with an envelope, in the spirit of the classic
// chip-sound generators). Same parameters, same samples: the only noise comes from
// a small generator seeded by the parameters, never from the game's Random.
// Output is 44.1 kHz mono float.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Name as written in JSON ("sine", "square", "triangle", "saw", "noise").
const char* WaveformName(Waveform w);
bool ParseWaveform(const std::string& name, Waveform& out);

struct SfxParams {
    Waveform waveform = Waveform::Square;
    float duty = 0.5f;             // square only: the high part of a period, in (0, 1)
    float frequency = 440.0f;      // Hz at the start
    float slide = 0.0f;            // octaves per second; below 0 falls
    float minFrequency = 30.0f;    // a falling slide rests here
    float vibratoDepth = 0.0f;     // semitones
    float vibratoRate = 0.0f;      // Hz
    std::vector<int> arpeggio;     // semitone offsets, one per arpeggioStep; the last one holds
    float arpeggioStep = 0.08f;    // seconds
    float attack = 0.005f;         // seconds from silence to full
    float decay = 0.05f;           // seconds from full down to sustainLevel
    float sustainLevel = 0.6f;     // [0, 1]
    float sustainTime = 0.05f;     // seconds held at sustainLevel
    float release = 0.1f;          // seconds down to silence
    float lowPass = 0.0f;          // one-pole cutoff in Hz; 0 leaves it open
    float volume = 0.5f;           // peak gain, [0, 1]
    std::uint32_t seed = 1;        // for the noise waveform

    // Attack + decay + sustain + release; the clip is this long.
    float Length() const;
};

inline constexpr int kSynthSampleRate = 44100;
// Longest effect rendered; longer envelopes are cut (with a fade) here.
inline constexpr float kSfxMaxSeconds = 5.0f;

std::vector<float> RenderSfxSamples(const SfxParams& params);
AudioClipPtr RenderSfx(const SfxParams& params, const std::string& name);

namespace synth {

// xorshift32: the synthesiser's own noise, so rendering never moves the game's Random.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float Bipolar() { return static_cast<float>(Next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

private:
    std::uint32_t state_;
};

// Scales the samples down so none exceeds `ceiling` in magnitude; quieter ones stay.
void LimitPeak(std::vector<float>& samples, float ceiling);

}  // namespace synth
}  // namespace engine
