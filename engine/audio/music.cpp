/*
 * Renders a tune from step patterns into mono float samples. Check first replaces missing or
 * out-of-range parameters; Renderer then sizes the buffer, adds bass, lead and drums to it bar by
 * bar, and finally applies the volume and the peak limit. Bars and Length go through the same
 * Check, so they agree with the number of bars rendered. The parts draw from one seeded noise
 * source, so the order in which they run affects the samples.
 */
#include "engine/audio/music.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;

struct Sanitised {
    float tempo;
    int bars;
    std::vector<int> scale;
    std::vector<int> progression;
};

Sanitised Check(const MusicParams& p) {
    Sanitised s;
    s.tempo = std::isfinite(p.tempo) ? std::clamp(p.tempo, 30.0f, 300.0f) : 120.0f;
    // Neither list may be empty: ScaleSemitones divides by the scale's size, and Run takes the bar
    // number modulo the progression's.
    s.scale = p.scale.empty() ? std::vector<int>{0} : p.scale;
    s.progression = p.progression.empty() ? std::vector<int>{0} : p.progression;
    int bars = static_cast<int>(s.progression.size()) * std::max(p.repeats, 1);
    const float barSeconds = 4 * 60.0f / s.tempo;
    // A bar is four beats, so 2 s at tempo 120. Truncating keeps whole bars within the limit,
    // though one bar is kept whatever its length.
    const int maxBars = std::max(1, static_cast<int>(kMusicMaxSeconds / barSeconds));
    s.bars = std::min(bars, maxBars);
    return s;
}

// Semitones above the key of scale step `step` (steps past the scale go up octaves).
int ScaleSemitones(const std::vector<int>& scale, int step) {
    const int n = static_cast<int>(scale.size());
    // Rounds down for negative steps too, so index stays within 0..n-1. With 7 steps, step 8 is
    // octave 1, index 1, and step -1 is octave -1, index 6.
    int octave = step >= 0 ? step / n : -((-step + n - 1) / n);
    int index = step - octave * n;
    return scale[static_cast<std::size_t>(index)] + 12 * octave;
}

// Chord tone k of the chord on `degree`: stacked thirds of the scale, an octave every three.
int ChordTone(const std::vector<int>& scale, int degree, int k) {
    // With the scale 0 2 4 5 7 9 11 and degree 0, k = 0, 1, 2, 3 gives 0, 4, 7, 12 semitones.
    return ScaleSemitones(scale, degree + 2 * (k % 3)) + 12 * (k / 3);
}

// Note 69 is 440 Hz and 12 notes double it, so 57 is 220 Hz.
float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// Expects phase in [0, 1). Duty matters to Square alone: 0.25 is high for the first quarter of the
// cycle. Triangle climbs from -1 to 1 at phase 0.5 and falls back.
float Oscillator(Waveform w, float phase, float duty, synth::Noise& noise) {
    switch (w) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
        case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Noise: return noise.Bipolar();
    }
    return 0.0f;
}

// Gain over a note of `length` samples: a short attack, `decayRate` per second, and a
// release that reaches zero on the note's last sample.
float NoteGain(std::size_t i, std::size_t length, float decayRate, float fs) {
    const float attack = 0.003f * fs, release = 0.008f * fs;
    float g = std::exp(-decayRate * static_cast<float>(i) / fs);
    if (static_cast<float>(i) < attack) g *= static_cast<float>(i) / attack;
    // The index must be below length, or the unsigned subtraction wraps. In a note too short for
    // both ramps they overlap and multiply, so it still starts and ends at zero, without a click.
    const float left = static_cast<float>(length - 1 - i);
    if (left < release) g *= left / release;
    return g;
}

enum class Drum { Kick, Snare, Hat };

class Renderer {
public:
    Renderer(const MusicParams& p, std::vector<float>& out)
        : p_(p), s_(Check(p)), out_(out), noise_(p.seed) {
        fs_ = static_cast<float>(kSynthSampleRate);
        barSamples_ = 4.0 * 60.0 / s_.tempo * fs_;
        // barSamples_ keeps its fraction and only the total is rounded, so rounding errors don't
        // add up from bar to bar.
        out_.assign(static_cast<std::size_t>(std::llround(barSamples_ * s_.bars)), 0.0f);
    }

    void Run() {
        for (int bar = 0; bar < s_.bars; ++bar) {
            // The progression repeats: with 4 chords, bar 5 plays the second one again.
            const int degree = s_.progression[static_cast<std::size_t>(bar) % s_.progression.size()];
            Tones(bar, degree, p_.bass, p_.bassWave, 0.5f, 0, p_.bassVolume, 3.0f);
            Tones(bar, degree, p_.lead, p_.leadWave, p_.leadDuty, 12 * p_.leadOctave, p_.leadVolume, 8.0f);
            Drums(bar, p_.kick, Drum::Kick);
            Drums(bar, p_.snare, Drum::Snare);
            Drums(bar, p_.hat, Drum::Hat);
        }
        // A volume that is not finite falls back to 0.8. The gain comes before LimitPeak, which
        // therefore works on the final level.
        const float gain = std::isfinite(p_.volume) ? std::clamp(p_.volume, 0.0f, 1.0f) : 0.8f;
        for (float& v : out_) v *= gain;
        synth::LimitPeak(out_, 0.98f);
    }

private:
    // Sample range [begin, end) of step `step` of `steps` in `bar`; the grid is exact
    // so the loop's end is the start of its first bar.
    std::pair<std::size_t, std::size_t> StepRange(int bar, std::size_t step, std::size_t steps) const {
        // A step's end uses the same formula as the next one's start, so steps neither overlap nor
        // leave gaps. If a bar had 100 samples and 16 steps, step 1 would run from 6.25 to 12.5,
        // giving [6, 13).
        const double start = (bar + static_cast<double>(step) / steps) * barSamples_;
        const double end = (bar + static_cast<double>(step + 1) / steps) * barSamples_;
        auto b = static_cast<std::size_t>(std::llround(start));
        auto e = std::min(static_cast<std::size_t>(std::llround(end)), out_.size());
        return {b, std::max(b, e)};
    }

    void Tones(int bar, int degree, const std::string& pattern, Waveform wave, float duty, int transpose,
               float volume, float decayRate) {
        if (!std::isfinite(volume) || volume <= 0) return;
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            char c = pattern[step];
            // An 'x' plays the chord's root, like '0'. Other characters that aren't digits are
            // rests, yet still take up a step: "0.2." splits the bar into four.
            if (c == 'x') c = '0';
            if (c < '0' || c > '9') continue;
            const int semis = ChordTone(s_.scale, degree, c - '0');
            const float hz = MidiToHz(static_cast<float>(p_.rootNote + transpose + semis));
            auto [b, e] = StepRange(bar, step, pattern.size());
            const std::size_t length = e - b;
            float phase = 0;
            for (std::size_t i = 0; i < length; ++i) {
                out_[b + i] += volume * Oscillator(wave, phase, duty, noise_) * NoteGain(i, length, decayRate, fs_);
                phase += hz / fs_;
                // Wrapping keeps the phase in Oscillator's range and stops it from losing float
                // precision over a long note.
                phase -= std::floor(phase);
            }
        }
    }

    void Drums(int bar, const std::string& pattern, Drum drum) {
        const float volume = p_.drumVolume;
        if (!std::isfinite(volume) || volume <= 0) return;
        for (std::size_t step = 0; step < pattern.size(); ++step) {
            // Unlike in Tones, any character but a dot or a space is a hit.
            if (pattern[step] == '.' || pattern[step] == ' ') continue;
            auto [b, e] = StepRange(bar, step, pattern.size());
            const std::size_t length = e - b;
            float phase = 0, low = 0;
            for (std::size_t i = 0; i < length; ++i) {
                const float t = static_cast<float>(i) / fs_;
                float v = 0;
                switch (drum) {
                    case Drum::Kick: {
                        // The pitch drops from 155 Hz to about 50 Hz after 0.1 s. Since it changes
                        // with every sample, the phase is summed step by step; the snare's fixed
                        // 185 Hz can be taken straight from t.
                        const float hz = 45.0f + 110.0f * std::exp(-t * 30.0f);
                        v = std::sin(kTwoPi * phase) * NoteGain(i, length, 18.0f, fs_);
                        phase += hz / fs_;
                        phase -= std::floor(phase);
                        break;
                    }
                    case Drum::Snare: {
                        const float n = noise_.Bipolar();
                        v = (0.7f * n + 0.3f * std::sin(kTwoPi * 185.0f * t)) * NoteGain(i, length, 28.0f, fs_);
                        break;
                    }
                    case Drum::Hat: {
                        // High-passed noise: the noise less its low part.
                        const float n = noise_.Bipolar();
                        low += 0.3f * (n - low);
                        v = 0.5f * (n - low) * NoteGain(i, length, 70.0f, fs_);
                        break;
                    }
                }
                out_[b + i] += volume * v;
            }
        }
    }

    const MusicParams& p_;
    Sanitised s_;
    std::vector<float>& out_;
    synth::Noise noise_;
    float fs_ = 0;
    double barSamples_ = 0;
};

}  // namespace

int MusicParams::Bars() const { return Check(*this).bars; }

float MusicParams::Length() const {
    Sanitised s = Check(*this);
    return s.bars * 4 * 60.0f / s.tempo;
}

std::vector<float> RenderMusicSamples(const MusicParams& params) {
    std::vector<float> out;
    // The renderer holds references to both arguments, so it is run within the statement that
    // makes it.
    Renderer(params, out).Run();
    return out;
}

AudioClipPtr RenderMusic(const MusicParams& params, const std::string& name) {
    return AudioClip::Create(name, kSynthSampleRate, 1, RenderMusicSamples(params));
}

}  // namespace engine
