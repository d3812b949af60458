// The synthesiser: pitch, envelopes, noise seeds and the music loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/music.h"
#include "engine/core/random.h"

using namespace engine;

namespace {

// The largest absolute sample, 0 for an empty clip. A NaN is skipped, since std::max keeps p when
// the comparison is false, so finiteness needs a check of its own.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Upward zero crossings in [begin, end): the pitch of a plain tone, in cycles.
int Cycles(const std::vector<float>& s, std::size_t begin, std::size_t end) {
    int n = 0;
    // Each sample is compared with the one before it, hence the start at 1. A crossing exactly at
    // begin is counted here and not in the window that ends there, so adjoining windows count none
    // twice.
    for (std::size_t i = std::max<std::size_t>(begin, 1); i < end && i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

// Near-constant loudness for the given time: the 1 ms attack and release add only 2 ms, too little
// to upset a cycle count.
SfxParams SteadyTone(Waveform w, float hz, float seconds) {
    SfxParams p;
    p.waveform = w;
    p.frequency = hz;
    p.attack = 0.001f;
    p.decay = 0;
    p.sustainLevel = 1;
    p.sustainTime = seconds;
    p.release = 0.001f;
    return p;
}

TEST(Synth, WaveformsAreKnownByTheirNamesOnly) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
        // Starts from a different waveform than the expected one, so a parse that returns true
        // without writing its result is caught.
        Waveform found = w == Waveform::Sine ? Waveform::Saw : Waveform::Sine;
        ASSERT_TRUE(ParseWaveform(WaveformName(w), found)) << WaveformName(w);
        EXPECT_EQ(found, w);
    }
    // Names must match exactly: no other case, no trailing space, no empty name. A failed parse
    // leaves the caller's value as it was.
    for (const char* name : {"organ", "Sine", "", "sine "}) {
        Waveform untouched = Waveform::Triangle;
        EXPECT_FALSE(ParseWaveform(name, untouched)) << name;
        EXPECT_EQ(untouched, Waveform::Triangle) << name;
    }
}

// Noise needs random numbers, so it is the case that could draw on the game's generator. All four
// words of the state must be unchanged after both renderers have run.
TEST(Synth, RenderingLeavesTheGamesRandomAlone) {
    Random::InitState(99);
    const Random::State before = Random::state();
    SfxParams boom = SteadyTone(Waveform::Noise, 600, 0.3f);
    boom.seed = 23;
    RenderSfx(boom, "boom");
    RenderMusic(MusicParams{}, "music");
    const Random::State after = Random::state();
    EXPECT_EQ(std::tie(before.x, before.y, before.z, before.w), std::tie(after.x, after.y, after.z, after.w));
}

TEST(Synth, PitchFollowsFrequencySlideAndArpeggio) {
    const std::size_t tenth = kSynthSampleRate / 10;
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        std::vector<float> s = RenderSfxSamples(SteadyTone(w, 441, 1.0f));
        EXPECT_NEAR(Cycles(s, 0, kSynthSampleRate), 441, 2) << WaveformName(w);
    }
    SfxParams rising = SteadyTone(Waveform::Sine, 220, 1.0f);
    // The frequency is 220 * 2^t, so the cycles are its integral: about 22.8 over the first tenth
    // of a second and about 42.5 over the last, against a flat 22 without the slide.
    rising.slide = 1;  // one octave a second
    std::vector<float> s = RenderSfxSamples(rising);
    EXPECT_NEAR(Cycles(s, 0, tenth), 22.8, 1.5);
    EXPECT_NEAR(Cycles(s, 9 * tenth, 10 * tenth), 42.6, 1.5);

    SfxParams falling = SteadyTone(Waveform::Sine, 400, 1.0f);
    // Eight octaves a second down from 400 Hz reaches the 100 Hz floor after two octaves, at 0.25
    // s. The last tenth therefore holds 10 cycles.
    falling.slide = -8;
    falling.minFrequency = 100;
    s = RenderSfxSamples(falling);
    EXPECT_NEAR(Cycles(s, 9 * tenth, 10 * tenth), 10, 1) << "rests at the floor";

    SfxParams arp = SteadyTone(Waveform::Sine, 220, 0.4f);
    // Offsets are in semitones, so 12 doubles the pitch: 0.2 s at 220 Hz is 44 cycles, then 0.2 s
    // at 440 Hz is 88.
    arp.arpeggio = {0, 12};
    arp.arpeggioStep = 0.2f;
    s = RenderSfxSamples(arp);
    EXPECT_NEAR(Cycles(s, 0, 2 * tenth), 44, 1.5);
    EXPECT_NEAR(Cycles(s, 2 * tenth, 4 * tenth), 88, 1.5);
}

TEST(Synth, TheEnvelopeShapesTheLoudness) {
    // A square wave sits at full height nearly all the time, so the peak of even a short window
    // reads the envelope directly.
    SfxParams p = SteadyTone(Waveform::Square, 300, 0.1f);
    p.attack = 0.1f;
    p.decay = 0.1f;
    p.sustainLevel = 0.5f;
    p.sustainTime = 0.1f;
    p.release = 0.1f;
    p.volume = 0.8f;
    std::vector<float> s = RenderSfxSamples(p);
    // Attack, decay, sustain and release of 0.1 s each.
    ASSERT_EQ(s.size(), 4u * kSynthSampleRate / 10);
    auto peakIn = [&](double from, double to) {
        return Peak(std::vector<float>(s.begin() + static_cast<long>(from * kSynthSampleRate),
                                       s.begin() + static_cast<long>(to * kSynthSampleRate)));
    };
    // At 0.02 s the attack is a fifth of the way up: 0.2 * 0.8 = 0.16. The sustain is 0.5 * 0.8 =
    // 0.4, and a fifth of the release remains at 0.38 s, about 0.08.
    EXPECT_NEAR(peakIn(0.0, 0.02), 0.16f, 0.01f) << "still rising";
    EXPECT_NEAR(peakIn(0.09, 0.11), 0.8f, 0.01f) << "full at the end of the attack";
    EXPECT_NEAR(peakIn(0.22, 0.28), 0.4f, 0.01f) << "sustain";
    EXPECT_LT(peakIn(0.38, 0.4), 0.1f) << "released";
}

TEST(Synth, NoiseDependsOnTheSeedOnlyAndTheLowPassDullsIt) {
    SfxParams p = SteadyTone(Waveform::Noise, 8000, 0.2f);
    p.seed = 5;
    const std::vector<float> a = RenderSfxSamples(p);
    EXPECT_EQ(a, RenderSfxSamples(p));
    p.seed = 6;
    const std::vector<float> b = RenderSfxSamples(p);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.size(), b.size());

    // The seed stays at 6, so this is the same noise as b and the drop in crossings comes from the
    // filter alone.
    p.lowPass = 400;
    const std::vector<float> dull = RenderSfxSamples(p);
    EXPECT_LT(Cycles(dull, 0, dull.size()), Cycles(b, 0, b.size()) / 4);
}

TEST(Synth, HostileSettingsStillGiveABoundedClip) {
    // A negative time, an endless sustain, too much volume, a NaN frequency and a zero arpeggio
    // step, all at once. The clip must stop at kSfxMaxSeconds, and the cut must still end in a
    // fade, as a sudden stop would click.
    SfxParams p;
    p.attack = -1;
    p.sustainTime = 1e9f;
    p.volume = 7;
    p.frequency = std::nanf("");
    p.arpeggioStep = 0;
    p.arpeggio = {60, -60};
    std::vector<float> s = RenderSfxSamples(p);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(kSfxMaxSeconds * kSynthSampleRate));
    EXPECT_LE(Peak(s), 1.0f);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_LT(std::fabs(s.back()), 1e-3f) << "a cut envelope still fades";
}

TEST(Music, TheLoopIsWholeBarsLongAndItsEndsMeetAtSilence) {
    MusicParams p;
    // A bar of four beats lasts 2 s at 120 beats a minute; four chords played twice make 8 bars,
    // so 16 s.
    p.tempo = 120;
    p.progression = {0, 3, 4, 0};
    p.repeats = 2;
    const std::vector<float> s = RenderMusicSamples(p);
    EXPECT_EQ(p.Bars(), 8);
    EXPECT_FLOAT_EQ(p.Length(), 16.0f);
    EXPECT_EQ(s.size(), 16u * kSynthSampleRate);
    EXPECT_EQ(s, RenderMusicSamples(p));
    EXPECT_LE(Peak(s), 0.98f);
    EXPECT_GT(Peak(s), 0.2f);
    // The seam: every note has died inside its step, so the last samples lead into the first.
    EXPECT_LT(std::fabs(s.front()), 1e-3f);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    float jump = std::fabs(s.back() - s.front());
    EXPECT_LT(jump, 1e-3f);
}

TEST(Music, PatternsKeyAndSeedChangeWhatIsHeard) {
    MusicParams base;
    base.repeats = 1;
    const std::vector<float> a = RenderMusicSamples(base);

    MusicParams seeded = base;
    seeded.seed = 8;
    EXPECT_NE(RenderMusicSamples(seeded), a);

    MusicParams up = base;
    up.rootNote += 2;
    EXPECT_NE(RenderMusicSamples(up), a);

    MusicParams silent = base;
    // Empty patterns play nothing, but the length comes from tempo, progression and repeats and
    // stays the same.
    silent.bass = silent.lead = silent.kick = silent.snare = silent.hat = "";
    const std::vector<float> quiet = RenderMusicSamples(silent);
    EXPECT_EQ(quiet.size(), a.size());
    EXPECT_EQ(Peak(quiet), 0.0f);

    // Only the bass: one plain note a bar at the key's root on the first chord.
    MusicParams bass = silent;
    bass.bass = "0";
    bass.bassWave = Waveform::Sine;
    bass.rootNote = 57;  // A3, 220 Hz
    bass.progression = {0};
    bass.tempo = 120;  // two-second bars
    const std::vector<float> note = RenderMusicSamples(bass);
    // The first quarter second lies well inside the two-second note: 220 / 4 = 55 cycles.
    EXPECT_NEAR(Cycles(note, 0, kSynthSampleRate / 4), 55, 1.5);
}

TEST(Music, AVeryLongSettingIsCutToWholeBars) {
    MusicParams p;
    p.tempo = 60;  // 4 s bars
    p.repeats = 64;
    // Fifteen bars of 4 s fill 60 s exactly; the cut falls on a bar line so that the loop stays in
    // time.
    EXPECT_EQ(p.Bars(), 15);
    EXPECT_FLOAT_EQ(p.Length(), 60.0f);
}

}  // namespace
