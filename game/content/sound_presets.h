#pragma once
// The game's sound set as synthesiser settings. An effect in assets/audio.json
// may start from a preset by name and change a few fields (see audio_defs.h).
#include <string>

#include "engine/audio/synth.h"

enum class SfxPreset {
    Coin,
    Gem,
    Hit,
    EnemyDeath,
    LevelUp,
    Click,
    BossWarning,
    Explosion,
    Lightning,
    Heal,
    Victory,
    Defeat,
    Shoot,
    Count
};

engine::SfxParams PresetParams(SfxPreset preset);
// Snake-case name: "coin", "enemy_death", "level_up", ...
const char* PresetName(SfxPreset preset);
bool FindPreset(const std::string& name, SfxPreset& out);
