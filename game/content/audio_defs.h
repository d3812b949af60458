#pragma once
// The authored sound of the game (assets/audio.json): effect clips and music tracks as
// synthesiser parameters, and the two volumes. Clips are rendered from these at start-up.
//
//   {"musicVolume": 0.5, "effectVolume": 0.8,
//    "effects": {"Click": {"preset": "click"}, "Win": {...}, "Lose": {...}, "Skill1Shoot": {...}},
//    "music": [{"tempo": 132, ...}, ...]}
//
// Every effect type needs an entry and at least one track is needed. A synthesiser field
// that is wrong keeps its preset or default value with a warning (engine/audio/synth_json.h).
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
