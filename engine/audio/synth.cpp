/*
 * Turns a set of numbers into mono samples, one sample at a time. RenderSfxSamples first brings
 * the parameters into range, then for each sample works out the pitch, advances an oscillator
 * phase, shapes the value with Envelope, filters it and fades the tail. RenderSfx wraps the result
 * in a clip. Phase, slide, filter and noise carry over from sample to sample, so samples must be
 * made in order.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Indexed by the Waveform value, so the order must match the enum and the loop in ParseWaveform
// must cover every entry.
const char* const kWaveNames[] = {"sine", "square", "triangle", "saw", "noise"};

// NaN and both infinities become 0, not the nearer bound.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Values a hand-edited file can get wrong are brought into range here rather than refused.
SfxParams Sanitised(SfxParams p) {
    p.duty = std::isfinite(p.duty) ? std::clamp(p.duty, 0.02f, 0.98f) : 0.5f;
    p.frequency = std::isfinite(p.frequency) ? std::clamp(p.frequency, 1.0f, 20000.0f) : 440.0f;
    p.minFrequency = std::isfinite(p.minFrequency) ? std::clamp(p.minFrequency, 1.0f, 20000.0f) : 30.0f;
    p.slide = std::isfinite(p.slide) ? std::clamp(p.slide, -64.0f, 64.0f) : 0.0f;
    p.vibratoDepth = NonNegative(p.vibratoDepth);
    p.vibratoRate = NonNegative(p.vibratoRate);
    // Never 0, because the renderer divides by it.
    p.arpeggioStep = std::max(NonNegative(p.arpeggioStep), 0.001f);
    p.attack = NonNegative(p.attack);
    p.decay = NonNegative(p.decay);
    p.sustainLevel = Clamp01(p.sustainLevel);
    p.sustainTime = NonNegative(p.sustainTime);
    p.release = NonNegative(p.release);
    p.lowPass = NonNegative(p.lowPass);
    p.volume = Clamp01(p.volume);
    return p;
}

// A stage of length 0 fails its test and is skipped, so nothing divides by zero. With the default
// parameters, t = 0.03 is 0.025 into the 0.05 decay: 1 - 0.4 * 0.5 = 0.8.
float Envelope(const SfxParams& p, float t) {
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.decay) return 1.0f - (1.0f - p.sustainLevel) * (t / p.decay);
    t -= p.decay;
    if (t < p.sustainTime) return p.sustainLevel;
    t -= p.sustainTime;
    if (t < p.release) return p.sustainLevel * (1.0f - t / p.release);
    return 0.0f;
}

}  // namespace

const char* WaveformName(Waveform w) { return kWaveNames[static_cast<int>(w)]; }

// The match is exact, including case, and out is left untouched on failure.
bool ParseWaveform(const std::string& name, Waveform& out) {
    for (int i = 0; i < 5; ++i) {
        if (name == kWaveNames[i]) {
            out = static_cast<Waveform>(i);
            return true;
        }
    }
    return false;
}

float SfxParams::Length() const {
    // Sanitises for itself, so it can be called on raw parameters and agrees with what is
    // rendered.
    SfxParams p = Sanitised(*this);
    return std::min(p.attack + p.decay + p.sustainTime + p.release, kSfxMaxSeconds);
}

std::vector<float> RenderSfxSamples(const SfxParams& params) {
    const SfxParams p = Sanitised(params);
    const float fs = static_cast<float>(kSynthSampleRate);
    const auto count = static_cast<std::size_t>(std::lround(p.Length() * fs));
    std::vector<float> out(count);
    synth::Noise noise(p.seed);

    // A sustain level of 0 with no decay would jump: the envelope starts ramps from
    // wherever the curve is, and the last few milliseconds always fade.
    const std::size_t fade = std::min<std::size_t>(count, static_cast<std::size_t>(0.002f * fs));
    // Share of the gap to the input closed at each sample: about 0.13 for a 1000 Hz cutoff, while
    // 1 passes the input through unchanged.
    const float lowPassAlpha = p.lowPass > 0 ? 1.0f - std::exp(-kTwoPi * p.lowPass / fs) : 1.0f;
    const float slidePerSample = p.slide / fs;
    double phase = 0;
    int noiseStep = -1;
    float noiseValue = 0;
    float filtered = 0;
    float octaves = 0;  // accumulated slide

    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / fs;
        float semis = 0;
        if (!p.arpeggio.empty()) {
            // With steps of 0.08 s and offsets {0, 4, 7}, t = 0.2 gives step 2 and 7 semitones;
            // later steps stay on the last entry.
            auto step = static_cast<std::size_t>(t / p.arpeggioStep);
            semis = static_cast<float>(p.arpeggio[std::min(step, p.arpeggio.size() - 1)]);
        }
        if (p.vibratoDepth > 0 && p.vibratoRate > 0) semis += p.vibratoDepth * std::sin(kTwoPi * p.vibratoRate * t);
        float f = p.frequency * std::exp2(octaves + semis / 12.0f);
        // The slide stops accumulating while the pitch is under the floor. The floor applies to
        // falling slides only; a lower start frequency without one is kept.
        if (f < p.minFrequency && p.slide < 0) {
            f = p.minFrequency;
        } else {
            octaves += slidePerSample;
        }
        // Caps the pitch at 19845 Hz, below the 22050 Hz limit of this sample rate.
        f = std::min(f, fs * 0.45f);
        phase += f / fs;
        // Keeping only the fraction lets the pitch change freely without a jump in the wave and
        // keeps the phase precise over long sounds.
        phase -= std::floor(phase);
        const float ph = static_cast<float>(phase);

        float osc = 0;
        switch (p.waveform) {
            case Waveform::Sine: osc = std::sin(kTwoPi * ph); break;
            case Waveform::Square: osc = ph < p.duty ? 1.0f : -1.0f; break;
            case Waveform::Triangle: osc = ph < 0.5f ? 4.0f * ph - 1.0f : 3.0f - 4.0f * ph; break;
            case Waveform::Saw: osc = 2.0f * ph - 1.0f; break;
            case Waveform::Noise: {
                // Sample-and-hold noise, eight values a period, so the pitch colours it.
                int s = static_cast<int>(ph * 8.0f);
                // noiseStep starts at -1, so the first sample always draws a value.
                if (s != noiseStep) {
                    noiseStep = s;
                    noiseValue = noise.Bipolar();
                }
                osc = noiseValue;
                break;
            }
        }
        float v = osc * Envelope(p, t);
        filtered += lowPassAlpha * (v - filtered);
        v = filtered * p.volume;
        // Over the last 88 samples the gain falls from 87/88 to exactly 0, which also hides the
        // cut at kSfxMaxSeconds.
        if (i + fade >= count && fade > 0) v *= static_cast<float>(count - 1 - i) / static_cast<float>(fade);
        out[i] = v;
    }
    synth::LimitPeak(out, 1.0f);
    return out;
}

AudioClipPtr RenderSfx(const SfxParams& params, const std::string& name) {
    return AudioClip::Create(name, kSynthSampleRate, 1, RenderSfxSamples(params));
}

namespace synth {

// One factor scales every sample, so the wave keeps its shape instead of being clipped: a peak of
// 2 under a ceiling of 1 halves everything.
void LimitPeak(std::vector<float>& samples, float ceiling) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= ceiling || peak <= 0) return;
    const float k = ceiling / peak;
    for (float& s : samples) s *= k;
}

}  // namespace synth
}  // namespace engine
