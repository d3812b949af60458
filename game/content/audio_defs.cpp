/*
 * Reads the sound effect and music settings from the audio JSON file into AudioDefs, checking
 * types and ranges on the way. LoadAudioDefs opens the document and hands each section to a
 * reader, which starts from default or preset values and overwrites the fields the file gives.
 * Errors gather in one FieldErrors object instead of stopping the load at the first bad field, so
 * one load can report several, and its state at the end decides the answer. After a false answer
 * the record may be partly filled.
 */
#include "game/content/audio_defs.h"

#include <cstdint>
#include <limits>

#include "engine/log/log.h"
#include "game/content/json_fields.h"
#include "game/content/sound_presets.h"
#include "game/persistence/json_read.h"
#include "game/presentation/sound_type.h"

using engine::MusicParams;
using engine::SfxParams;
using engine::StrFormat;
using engine::Waveform;

namespace {

// Optional fields: an absent one keeps `out`, a wrong one is reported and keeps it too
// (the file is refused either way).
void ReadIn(const Field& f, float& out, float lo, float hi) {
    float v = out;
    if (!f.ReadOptional(v)) return;
    // Both bounds are allowed, and out changes only once the value has passed.
    if (f.Check(v >= lo && v <= hi, StrFormat("must be in [%g, %g]", lo, hi))) out = v;
}

void ReadIn(const Field& f, int& out, int lo, int hi) {
    int v = out;
    if (!f.ReadOptional(v)) return;
    if (f.Check(v >= lo && v <= hi, StrFormat("must be in [%d, %d]", lo, hi))) out = v;
}

void ReadIn(const Field& f, std::vector<int>& out, int lo, int hi) {
    std::vector<int> list = out;
    if (!f.ReadOptional(list)) return;
    bool ok = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Check stands before "&& ok" so that it runs for each element, and each bad one is
        // reported under its own index.
        ok = f.At(i).Check(list[i] >= lo && list[i] <= hi, StrFormat("must be in [%d, %d]", lo, hi)) && ok;
    }
    // One bad element keeps the whole earlier list; a list is not taken in part.
    if (ok) out = std::move(list);
}

void ReadSeed(const Field& f, std::uint32_t& out) {
    if (!f.present()) return;
    const Json& j = f.json();
    // The type is tested before the value is fetched, and the comparison is made in 64 bits so
    // that 4294967296 is refused instead of wrapping to 0 in the cast below.
    if (!f.Check(j.is_number_unsigned() && j.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max(),
                 "expected a whole number in [0, 4294967295], got " + Talvane::TokenText(j)))
        return;
    out = static_cast<std::uint32_t>(j.get<std::uint64_t>());
}

void ReadWave(const Field& f, Waveform& out) {
    std::string name;
    // Read is asked only of a field that is there, which keeps the waveform optional.
    if (!f.present() || !f.Read(name)) return;
    // Parsed into a copy, so an unknown name cannot disturb out.
    Waveform w = out;
    if (f.Check(engine::ParseWaveform(name, w),
                "expected one of sine, square, triangle, saw, noise, got \"" + name + "\""))
        out = w;
}

void ReadText(const Field& f, std::string& out) { f.ReadOptional(out); }

std::string PresetNames() {
    std::string names;
    // Counts on the presets being numbered from 0 to Count - 1 without gaps.
    for (int i = 0; i < static_cast<int>(SfxPreset::Count); ++i) {
        names += (i == 0 ? "" : ", ") + std::string(PresetName(static_cast<SfxPreset>(i)));
    }
    return names;
}

// One effect: a preset to start from (or the synthesiser's defaults), then its own fields.
SfxParams ReadEffect(const Field& f) {
    SfxParams p;
    // A field added below has to be listed here as well.
    f.OnlyKeys({"preset", "waveform", "duty", "frequency", "slide", "minFrequency", "vibratoDepth", "vibratoRate",
                "arpeggio", "arpeggioStep", "attack", "decay", "sustainLevel", "sustainTime", "release", "lowPass",
                "volume", "seed"});
    std::string presetName;
    // Has to come before the other fields: PresetParams replaces the whole of p and would wipe
    // values already read. An unknown preset leaves the defaults in place, and the fields below
    // are still checked.
    if (f["preset"].present() && f["preset"].Read(presetName)) {
        SfxPreset preset;
        if (f["preset"].Check(FindPreset(presetName, preset),
                              "names no preset: \"" + presetName + "\" (there are " + PresetNames() + ")")) {
            p = PresetParams(preset);
        }
    }
    // From here on a valid field in the file overrides the preset's value, and an absent one
    // leaves it.
    ReadWave(f["waveform"], p.waveform);
    ReadIn(f["duty"], p.duty, 0.0f, 1.0f);
    ReadIn(f["frequency"], p.frequency, 1.0f, 20000.0f);
    ReadIn(f["slide"], p.slide, -64.0f, 64.0f);
    ReadIn(f["minFrequency"], p.minFrequency, 1.0f, 20000.0f);
    ReadIn(f["vibratoDepth"], p.vibratoDepth, 0.0f, 48.0f);
    ReadIn(f["vibratoRate"], p.vibratoRate, 0.0f, 200.0f);
    ReadIn(f["arpeggio"], p.arpeggio, -48, 48);
    ReadIn(f["arpeggioStep"], p.arpeggioStep, 0.001f, engine::kSfxMaxSeconds);
    ReadIn(f["attack"], p.attack, 0.0f, engine::kSfxMaxSeconds);
    ReadIn(f["decay"], p.decay, 0.0f, engine::kSfxMaxSeconds);
    ReadIn(f["sustainLevel"], p.sustainLevel, 0.0f, 1.0f);
    ReadIn(f["sustainTime"], p.sustainTime, 0.0f, engine::kSfxMaxSeconds);
    ReadIn(f["release"], p.release, 0.0f, engine::kSfxMaxSeconds);
    ReadIn(f["lowPass"], p.lowPass, 0.0f, 20000.0f);
    ReadIn(f["volume"], p.volume, 0.0f, 1.0f);
    ReadSeed(f["seed"], p.seed);
    return p;
}

// A track has no preset to start from: what the file leaves out keeps the default in MusicParams.
MusicParams ReadTrack(const Field& f) {
    MusicParams p;
    f.OnlyKeys({"tempo", "rootNote", "scale", "progression", "repeats", "bass", "lead", "kick", "snare", "hat",
                "bassWave", "leadWave", "leadDuty", "leadOctave", "bassVolume", "leadVolume", "drumVolume", "volume",
                "seed"});
    ReadIn(f["tempo"], p.tempo, 30.0f, 300.0f);
    ReadIn(f["rootNote"], p.rootNote, 0, 96);
    ReadIn(f["scale"], p.scale, 0, 11);
    ReadIn(f["progression"], p.progression, -14, 14);
    ReadIn(f["repeats"], p.repeats, 1, 64);
    // The five strings from bass to hat get no check of their content here.
    ReadText(f["bass"], p.bass);
    ReadText(f["lead"], p.lead);
    ReadText(f["kick"], p.kick);
    ReadText(f["snare"], p.snare);
    ReadText(f["hat"], p.hat);
    ReadWave(f["bassWave"], p.bassWave);
    ReadWave(f["leadWave"], p.leadWave);
    ReadIn(f["leadDuty"], p.leadDuty, 0.0f, 1.0f);
    ReadIn(f["leadOctave"], p.leadOctave, 0, 4);
    ReadIn(f["bassVolume"], p.bassVolume, 0.0f, 1.0f);
    ReadIn(f["leadVolume"], p.leadVolume, 0.0f, 1.0f);
    ReadIn(f["drumVolume"], p.drumVolume, 0.0f, 1.0f);
    ReadIn(f["volume"], p.volume, 0.0f, 1.0f);
    ReadSeed(f["seed"], p.seed);
    return p;
}

void ReadEffects(const Field& effects, std::vector<SfxParams>& out) {
    if (!effects.IsObject()) return;
    // Goes through the file's own keys, because the loop further down asks only for known names
    // and would pass over a misspelt one.
    for (auto it = effects.json().begin(); it != effects.json().end(); ++it) {
        bool known = false;
        for (const char* name : kSoundTypeNames) known = known || it.key() == name;
        if (!known) effects[it.key().c_str()].Error("unknown field");
    }
    // Sized before the loop, so that out[i] belongs to kSoundTypeNames[i] whatever the order in
    // the file. An entry that is not an object keeps the defaults.
    out.assign(kSoundTypeCount, SfxParams{});
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const Field effect = effects[kSoundTypeNames[i]];
        if (effect.IsObject()) out[static_cast<std::size_t>(i)] = ReadEffect(effect);
    }
}

void ReadMusic(const Field& music, std::vector<MusicParams>& out) {
    if (!music.IsArray() || !music.Check(music.size() > 0, "needs at least one track")) return;
    for (std::size_t i = 0; i < music.size(); ++i) {
        const Field track = music.At(i);
        // An entry that is not an object adds nothing, so the tracks after it move down one place.
        if (track.IsObject()) out.push_back(ReadTrack(track));
    }
}

}  // namespace

bool LoadAudioDefs(const std::string& assetsDir, AudioDefs& out) {
    // Clears what an earlier load left and sets the defaults that absent fields keep.
    out = AudioDefs{};
    FieldErrors errors(kAudioFile);
    Json doc;
    if (!ReadJsonFile(assetsDir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    if (!root.IsObject()) return false;
    root.OnlyKeys({"musicVolume", "effectVolume", "effects", "music"});
    ReadIn(root["musicVolume"], out.musicVolume, 0.0f, 1.0f);
    ReadIn(root["effectVolume"], out.effectVolume, 0.0f, 1.0f);
    ReadEffects(root["effects"], out.effects);
    ReadMusic(root["music"], out.music);
    // The section readers return nothing, so what they reported counts only here.
    return errors.ok();
}
