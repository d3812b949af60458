/*
 * Holds a fixed table of synthesiser settings and looks rows up by enum value or by text name. The
 * table is built on the first call that needs it, and the enum's integer value is the row index,
 * so the rows must stand in the enum's order. Settings are handed out as copies, so a caller can
 * change fields without touching the table. A value outside the enum gives a default result, and
 * an unknown name gives false.
 */
#include "game/content/sound_presets.h"

using engine::SfxParams;
using engine::Waveform;

namespace {

struct PresetEntry {
    const char* name;
    SfxParams params;
};

// Fills the fields every preset sets; the others keep the SfxParams defaults unless a row
// overrides them. Seven floats stand side by side, so swapped arguments still compile:
// sustainLevel is a level sitting between the times decay and sustainTime.
SfxParams Make(Waveform w, float frequency, float attack, float decay, float sustainLevel, float sustainTime,
               float release, float volume) {
    SfxParams p;
    p.waveform = w;
    p.frequency = frequency;
    p.attack = attack;
    p.decay = decay;
    p.sustainLevel = sustainLevel;
    p.sustainTime = sustainTime;
    p.release = release;
    p.volume = volume;
    return p;
}

const PresetEntry* Table() {
    // Each row's settings come from a lambda called on the spot, since Make alone cannot set
    // extras such as arpeggio or slide. As a local static the array is initialised once.
    static const PresetEntry table[] = {
        {"coin",
         [] {  // bright two-note blip
             SfxParams p = Make(Waveform::Square, 987.8f, 0.002f, 0.02f, 0.7f, 0.10f, 0.12f, 0.30f);
             p.arpeggio = {0, 5};
             p.arpeggioStep = 0.07f;
             return p;
         }()},
        {"gem",
         [] {  // a quick glassy rise
             SfxParams p = Make(Waveform::Triangle, 1318.5f, 0.002f, 0.03f, 0.5f, 0.05f, 0.08f, 0.35f);
             p.arpeggio = {0, 7, 12};
             p.arpeggioStep = 0.035f;
             return p;
         }()},
        {"hit",
         [] {  // a dull thud of noise
             SfxParams p = Make(Waveform::Noise, 1800, 0.001f, 0.04f, 0.3f, 0.02f, 0.06f, 0.45f);
             p.slide = -6;
             p.lowPass = 4000;
             p.seed = 11;
             return p;
         }()},
        {"enemy_death",
         [] {  // a falling buzz
             SfxParams p = Make(Waveform::Square, 420, 0.002f, 0.08f, 0.4f, 0.05f, 0.15f, 0.30f);
             p.duty = 0.25f;
             p.slide = -4;
             p.lowPass = 3000;
             return p;
         }()},
        {"level_up",
         [] {  // major arpeggio up to the octave
             SfxParams p = Make(Waveform::Square, 523.25f, 0.005f, 0.05f, 0.7f, 0.30f, 0.20f, 0.30f);
             p.duty = 0.25f;
             p.arpeggio = {0, 4, 7, 12};
             p.arpeggioStep = 0.08f;
             p.vibratoDepth = 0.2f;
             p.vibratoRate = 6;
             return p;
         }()},
        {"click",
         [] {
             // With sustain level and time both 0, the decay runs straight down to silence, which
             // keeps the click short.
             SfxParams p = Make(Waveform::Square, 1500, 0.001f, 0.015f, 0.0f, 0.0f, 0.01f, 0.25f);
             p.slide = -2;
             return p;
         }()},
        {"boss_warning",
         [] {  // a low siren
             SfxParams p = Make(Waveform::Saw, 220, 0.05f, 0.1f, 0.8f, 0.9f, 0.3f, 0.40f);
             p.vibratoDepth = 3;
             p.vibratoRate = 4;
             p.lowPass = 2000;
             return p;
         }()},
        {"explosion",
         [] {
             SfxParams p = Make(Waveform::Noise, 600, 0.003f, 0.25f, 0.35f, 0.15f, 0.45f, 0.60f);
             p.slide = -1.5f;
             p.lowPass = 1500;
             p.seed = 23;
             return p;
         }()},
        {"lightning",
         [] {  // crackling bright noise
             SfxParams p = Make(Waveform::Noise, 4000, 0.001f, 0.05f, 0.5f, 0.10f, 0.15f, 0.45f);
             p.slide = -3;
             p.vibratoDepth = 8;
             p.vibratoRate = 30;
             p.lowPass = 8000;
             p.seed = 37;
             return p;
         }()},
        {"heal",
         [] {  // soft sparkle upwards
             SfxParams p = Make(Waveform::Sine, 659.25f, 0.01f, 0.05f, 0.6f, 0.20f, 0.20f, 0.35f);
             p.arpeggio = {0, 4, 7, 12, 16};
             p.arpeggioStep = 0.05f;
             p.vibratoDepth = 0.3f;
             p.vibratoRate = 8;
             return p;
         }()},
        {"victory",
         [] {
             SfxParams p = Make(Waveform::Square, 392, 0.005f, 0.05f, 0.7f, 0.80f, 0.30f, 0.30f);
             // Seven notes of 0.12 take 0.84, just inside attack, decay and sustain together
             // (0.005 + 0.05 + 0.80 = 0.855), so the run ends before the release begins. More
             // notes need a longer sustainTime.
             p.arpeggio = {0, 4, 7, 12, 7, 12, 16};
             p.arpeggioStep = 0.12f;
             p.lowPass = 5000;
             return p;
         }()},
        {"defeat",
         [] {  // slow descent
             SfxParams p = Make(Waveform::Triangle, 392, 0.01f, 0.1f, 0.6f, 0.70f, 0.40f, 0.40f);
             p.arpeggio = {0, -3, -6, -10};
             p.arpeggioStep = 0.2f;
             p.slide = -0.3f;
             p.vibratoDepth = 0.3f;
             p.vibratoRate = 5;
             return p;
         }()},
        {"shoot",
         [] {  // a short zap for a skill firing
             SfxParams p = Make(Waveform::Square, 880, 0.001f, 0.04f, 0.3f, 0.03f, 0.06f, 0.25f);
             p.duty = 0.3f;
             p.slide = -5;
             return p;
         }()},
    };
    // Compares the number of rows only. Two rows in the wrong order would still compile, and each
    // preset would then return the other's settings and name.
    static_assert(sizeof(table) / sizeof(table[0]) == static_cast<std::size_t>(SfxPreset::Count));
    return table;
}

}  // namespace

SfxParams PresetParams(SfxPreset preset) {
    auto i = static_cast<int>(preset);
    // Count is refused as well: it equals the number of rows, 13, while the last valid index is 12
    // (Shoot).
    if (i < 0 || i >= static_cast<int>(SfxPreset::Count)) return SfxParams{};
    return Table()[i].params;
}

const char* PresetName(SfxPreset preset) {
    auto i = static_cast<int>(preset);
    if (i < 0 || i >= static_cast<int>(SfxPreset::Count)) return "?";
    return Table()[i].name;
}

// Compares names exactly, case included, from the first row on. When nothing matches, out keeps
// the value the caller gave it.
bool FindPreset(const std::string& name, SfxPreset& out) {
    for (int i = 0; i < static_cast<int>(SfxPreset::Count); ++i) {
        if (name == Table()[i].name) {
            out = static_cast<SfxPreset>(i);
            return true;
        }
    }
    return false;
}
