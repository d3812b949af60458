#include "game/content/audio_settings_setup.h"

void SetUpBootAudio(engine::Scene&, const RuntimeContent&) {}
void SetUpAudioAndSettings(GameplayParts&) {}
