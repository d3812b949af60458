#include "game/content/audio_defs.h"

bool LoadAudioDefs(const std::string&, AudioDefs&) { return true; }
