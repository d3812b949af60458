#pragma once
// A looping chiptune track rendered from a few patterns: a bass line and a lead
// arpeggio over a chord progression (one chord a bar, 4/4), and drums made of
// noise and a falling sine. Every note ends inside its own step, so the track's
// last sample meets its first without a click and the clip loops seamlessly.
//
// Patterns are text, one character a step, spread evenly over one bar (16
// characters are sixteenth notes, 8 are eighths):
// - bass and lead: '.' rest, a digit k a chord tone (0 root, 1 third, 2 fifth,
//   3 the root an octave up, 4 its third, ...), 'x' the same as '0';
// - kick, snare, hat: '.' rest, anything else a hit.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace engine {

struct MusicParams {
    float tempo = 132.0f;                           // beats per minute
    int rootNote = 45;                              // MIDI note of the key; 45 is A2
    std::vector<int> scale = {0, 2, 3, 5, 7, 8, 10};  // semitones of the scale (natural minor)
    std::vector<int> progression = {0, 5, 3, 4};    // each bar's chord, as a scale degree
    int repeats = 2;                                // times the progression plays in one loop
    std::string bass = "0...0.0.0...0.3.";
    std::string lead = "0.1.2.3.2.1.2.4.";
    std::string kick = "x...x...x...x...";
    std::string snare = "....x.......x...";
    std::string hat = "..x...x...x...x.";
    Waveform bassWave = Waveform::Triangle;
    Waveform leadWave = Waveform::Square;
    float leadDuty = 0.25f;
    int leadOctave = 2;  // octaves above the bass
    float bassVolume = 0.45f;
    float leadVolume = 0.16f;
    float drumVolume = 0.35f;
    float volume = 0.8f;
    std::uint32_t seed = 7;  // for the drum noise

    int Bars() const;
    // Seconds in one loop.
    float Length() const;
};

// Longest loop rendered; longer ones are cut to whole bars below it.
inline constexpr float kMusicMaxSeconds = 60.0f;

std::vector<float> RenderMusicSamples(const MusicParams& params);
AudioClipPtr RenderMusic(const MusicParams& params, const std::string& name);

}  // namespace engine
