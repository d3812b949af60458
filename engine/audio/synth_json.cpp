/*
 * Fills effect and music parameters from JSON, keeping a usable value for each field that is
 * absent or wrong. Each reader starts from the given base, checks that the JSON is an object, then
 * passes every field through a Fields helper that tests type and range before writing. Problems
 * are logged with the caller's label and do not stop the rest from loading. Fields also remembers
 * the keys asked for, so ReportUnknown has to come last.
 */
#include "engine/audio/synth_json.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/audio/synth_presets.h"
#include "engine/core/log.h"

namespace engine {

namespace {

using nlohmann::json;

// Reads the known fields of one object and reports each bad or unknown one once.
class Fields {
public:
    // Keeps references only, so both arguments must outlive the object.
    Fields(const json& j, const std::string& where) : j_(j), where_(where) {}

    const json* Find(const char* key) {
        // Recorded even when the key is absent or its value is bad, so a known field is never also
        // reported as unknown.
        known_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    void Float(const char* key, float& out, float lo, float hi) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) return Bad(key, "is not a number");
        double d = v->get<double>();
        // Written as a negated test so that NaN is refused too. Whole numbers such as 440 are
        // accepted as floats.
        if (!(d >= lo && d <= hi)) return Bad(key, StrFormat("is outside [%g, %g]", lo, hi));
        out = static_cast<float>(d);
    }

    void Int(const char* key, int& out, int lo, int hi) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_number_integer()) return Bad(key, "is not an integer");
        // Compared in the wider type before narrowing, so 5000000000 is refused rather than turned
        // into some other int. A value written as 2.0 was already refused as not an integer.
        auto d = v->get<long long>();
        if (d < lo || d > hi) return Bad(key, StrFormat("is outside [%d, %d]", lo, hi));
        out = static_cast<int>(d);
    }

    void Seed(const char* key, std::uint32_t& out) {
        const json* v = Find(key);
        if (!v) return;
        // The parser stores non-negative whole numbers as unsigned, so -1 and 1.5 both fail the
        // first test.
        if (!v->is_number_unsigned() || v->get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max())
            return Bad(key, "is not a whole number in [0, 4294967295]");
        out = static_cast<std::uint32_t>(v->get<unsigned long long>());
    }

    void IntList(const char* key, std::vector<int>& out, int lo, int hi) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_array()) return Bad(key, "is not a list of integers");
        // Collected aside, so one bad element leaves the whole previous list in place instead of
        // half a new one. An empty list is accepted and replaces the old one.
        std::vector<int> list;
        for (const json& e : *v) {
            if (!e.is_number_integer() || e.get<long long>() < lo || e.get<long long>() > hi)
                return Bad(key, StrFormat("holds a value that is not an integer in [%d, %d]", lo, hi));
            list.push_back(static_cast<int>(e.get<long long>()));
        }
        out = std::move(list);
    }

    void Text(const char* key, std::string& out) {
        const json* v = Find(key);
        if (!v) return;
        if (!v->is_string()) return Bad(key, "is not a string");
        // Any string is taken, even an empty one; the characters are not checked here.
        out = v->get<std::string>();
    }

    void Wave(const char* key, Waveform& out) {
        const json* v = Find(key);
        if (!v) return;
        Waveform w;
        // The type is tested first because get on a value that is not a string throws. w has no
        // value until ParseWaveform succeeds, hence the copy to out only afterwards.
        if (!v->is_string() || !ParseWaveform(v->get<std::string>(), w))
            return Bad(key, "is not one of sine, square, triangle, saw, noise");
        out = w;
    }

    // The default named in the message is whatever the output already held: the base's value, or
    // the preset's once one has been applied.
    void Bad(const char* key, const std::string& why) {
        Debug::LogWarning(StrFormat("synth: %s: field '%s' %s; the default is used", where_.c_str(), key, why.c_str()));
    }

    void ReportUnknown() {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            if (!known_.count(it.key()))
                Debug::LogWarning(
                    StrFormat("synth: %s: unknown field '%s' is ignored", where_.c_str(), it.key().c_str()));
        }
    }

private:
    const json& j_;
    const std::string& where_;
    std::set<std::string> known_;
};

// Readers call this before making a Fields, since ReportUnknown asks for keys and only objects
// have them. A JSON null is refused as well.
bool CheckObject(const json& j, const std::string& where) {
    if (j.is_object()) return true;
    Debug::LogWarning(StrFormat("synth: %s is not a JSON object; the defaults are used", where.c_str()));
    return false;
}

}  // namespace

SfxParams SfxParamsFromJson(const json& j, const std::string& where, const SfxParams& base) {
    SfxParams p = base;
    if (!CheckObject(j, where)) return p;
    Fields f(j, where);
    // Read before the other fields because a preset replaces all of p, including what came from
    // base. Fields beside it then adjust the preset, so a preset with "volume": 0.3 changes just
    // its volume.
    if (const json* v = f.Find("preset")) {
        SfxPreset preset;
        if (v->is_string() && FindPreset(v->get<std::string>(), preset)) {
            p = PresetParams(preset);
        } else {
            f.Bad("preset", "names no preset");
        }
    }
    f.Wave("waveform", p.waveform);
    // The ends 0 and 1 pass here, but rendering narrows them to 0.02 and 0.98.
    f.Float("duty", p.duty, 0.0f, 1.0f);
    f.Float("frequency", p.frequency, 1.0f, 20000.0f);
    f.Float("slide", p.slide, -64.0f, 64.0f);
    f.Float("minFrequency", p.minFrequency, 1.0f, 20000.0f);
    f.Float("vibratoDepth", p.vibratoDepth, 0.0f, 48.0f);
    f.Float("vibratoRate", p.vibratoRate, 0.0f, 200.0f);
    f.IntList("arpeggio", p.arpeggio, -48, 48);
    f.Float("arpeggioStep", p.arpeggioStep, 0.001f, kSfxMaxSeconds);
    // Each stage is limited on its own, so four stages of 5 s are accepted; SfxParams::Length then
    // cuts the 20 s total to 5.
    f.Float("attack", p.attack, 0.0f, kSfxMaxSeconds);
    f.Float("decay", p.decay, 0.0f, kSfxMaxSeconds);
    f.Float("sustainLevel", p.sustainLevel, 0.0f, 1.0f);
    f.Float("sustainTime", p.sustainTime, 0.0f, kSfxMaxSeconds);
    f.Float("release", p.release, 0.0f, kSfxMaxSeconds);
    f.Float("lowPass", p.lowPass, 0.0f, 20000.0f);
    f.Float("volume", p.volume, 0.0f, 1.0f);
    f.Seed("seed", p.seed);
    f.ReportUnknown();
    return p;
}

// Works like SfxParamsFromJson but has no presets, so a "preset" key here is logged as unknown.
MusicParams MusicParamsFromJson(const json& j, const std::string& where, const MusicParams& base) {
    MusicParams p = base;
    if (!CheckObject(j, where)) return p;
    Fields f(j, where);
    // The lower bound keeps the beat length finite: a bar of four beats lasts 8 s at 30 and 0.8 s
    // at 300.
    f.Float("tempo", p.tempo, 30.0f, 300.0f);
    f.Int("rootNote", p.rootNote, 0, 96);
    f.IntList("scale", p.scale, 0, 11);
    // Negative degrees are allowed; with a seven-note scale, 14 steps span two octaves either way.
    f.IntList("progression", p.progression, -14, 14);
    f.Int("repeats", p.repeats, 1, 64);
    f.Text("bass", p.bass);
    f.Text("lead", p.lead);
    f.Text("kick", p.kick);
    f.Text("snare", p.snare);
    f.Text("hat", p.hat);
    f.Wave("bassWave", p.bassWave);
    f.Wave("leadWave", p.leadWave);
    f.Float("leadDuty", p.leadDuty, 0.0f, 1.0f);
    f.Int("leadOctave", p.leadOctave, 0, 4);
    f.Float("bassVolume", p.bassVolume, 0.0f, 1.0f);
    f.Float("leadVolume", p.leadVolume, 0.0f, 1.0f);
    f.Float("drumVolume", p.drumVolume, 0.0f, 1.0f);
    f.Float("volume", p.volume, 0.0f, 1.0f);
    f.Seed("seed", p.seed);
    f.ReportUnknown();
    return p;
}

}  // namespace engine
