#pragma once
// The authored sound of the game (assets/audio.json): effect clips and music tracks as
// synthesiser parameters, and the two volumes. Clips are rendered from these at start-up.
//
//   {"musicVolume": 0.5, "effectVolume": 0.8,
//    "effects": {"Click": {"preset": "click"}, "Win": {...}, "Lose": {...}, "Skill1Shoot": {...}},
//    "music": [{"tempo": 132, ...}, ...]}
//
// Every effect type needs an entry and at least one track is needed. An effect may start
// from a preset by name (game/content/sound_presets.h) and change some of its fields:
//   {"preset": "coin", "frequency": 1046.5}
// Every synthesiser field is optional and falls back on the preset or the synthesiser's
// default; waveforms are written by name ("sine", "square", "triangle", "saw", "noise").
// A field that is wrong, out of range or unknown refuses the file, like every asset file.
#include <string>
#include <vector>

#include "engine/audio/music.h"
#include "engine/audio/synth.h"

struct AudioDefs {
    std::vector<engine::SfxParams> effects;  // index = SoundType value
    std::vector<engine::MusicParams> music;
    float musicVolume = 0.5f;
    float effectVolume = 0.8f;
};

inline constexpr const char* kAudioFile = "audio.json";

// False, with one error line per problem, when the file is missing or malformed.
bool LoadAudioDefs(const std::string& assetsDir, AudioDefs& out);
