#include "game/content/audio_defs.h"

#include "engine/audio/synth_json.h"
#include "game/content/json_fields.h"
#include "game/presentation/sound_type.h"

namespace {

// Keeps the default when absent or wrong.
void ReadVolume(const Field& field, float& out) {
    float v = out;
    if (!field.ReadOptional(v)) return;
    if (field.Check(v >= 0.0f && v <= 1.0f, "must be in [0, 1]")) out = v;
}

void ReadEffects(const Field& effects, std::vector<engine::SfxParams>& out) {
    if (!effects.IsObject()) return;
    effects.OnlyKeys({kSoundTypeNames[0], kSoundTypeNames[1], kSoundTypeNames[2], kSoundTypeNames[3]});
    out.assign(kSoundTypeCount, engine::SfxParams{});
    for (int i = 0; i < kSoundTypeCount; ++i) {
        const Field effect = effects[kSoundTypeNames[i]];
        if (!effect.IsObject()) continue;
        out[static_cast<std::size_t>(i)] =
            engine::SfxParamsFromJson(effect.json(), std::string(kAudioFile) + ": " + effect.path());
    }
}

void ReadMusic(const Field& music, std::vector<engine::MusicParams>& out) {
    if (!music.IsArray() || !music.Check(music.size() > 0, "needs at least one track")) return;
    for (std::size_t i = 0; i < music.size(); ++i) {
        const Field track = music.At(i);
        if (!track.IsObject()) continue;
        out.push_back(engine::MusicParamsFromJson(track.json(), std::string(kAudioFile) + ": " + track.path()));
    }
}

}  // namespace

bool LoadAudioDefs(const std::string& assetsDir, AudioDefs& out) {
    out = AudioDefs{};
    FieldErrors errors(kAudioFile);
    Json doc;
    if (!ReadJsonFile(assetsDir, errors, doc)) return false;
    const Field root = RootField(doc, errors);
    if (!root.IsObject()) return false;
    root.OnlyKeys({"musicVolume", "effectVolume", "effects", "music"});
    ReadVolume(root["musicVolume"], out.musicVolume);
    ReadVolume(root["effectVolume"], out.effectVolume);
    ReadEffects(root["effects"], out.effects);
    ReadMusic(root["music"], out.music);
    return errors.ok();
}
