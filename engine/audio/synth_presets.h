#pragma once
// The game's sound set as synthesiser settings. Assets may start from a preset by
// name and change a few fields (see synth_json.h).
#include <string>

#include "engine/audio/synth.h"

namespace engine {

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

SfxParams PresetParams(SfxPreset preset);
// Snake-case name: "coin", "enemy_death", "level_up", ...
const char* PresetName(SfxPreset preset);
bool FindPreset(const std::string& name, SfxPreset& out);

}  // namespace engine
