#pragma once
// Sound settings from the game's JSON assets. Every field is optional; a field of the
// wrong type or out of range, or one the reader does not know, logs one warning
// naming `where` and the field, and the value from `base` is kept.
//
// Effects may name a preset to start from: {"preset": "coin", "frequency": 1046.5}.
// Waveforms are written by name ("sine", "square", "triangle", "saw", "noise").
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/music.h"
#include "engine/audio/synth.h"

namespace engine {

SfxParams SfxParamsFromJson(const nlohmann::json& j, const std::string& where, const SfxParams& base = {});
MusicParams MusicParamsFromJson(const nlohmann::json& j, const std::string& where, const MusicParams& base = {});

}  // namespace engine
