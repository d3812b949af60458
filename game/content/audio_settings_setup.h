#pragma once
// The sound of the game and the settings popup: music, effects, vibration and the
// frame-rate choice, with the menu's control that opens the popup.
#include "engine/core/scene.h"
#include "game/content/gameplay_parts.h"

struct RuntimeContent;

// The long-lived half, in the first scene.
void SetUpBootAudio(engine::Scene& scene, const RuntimeContent& content);
// The gameplay scene's half.
void SetUpAudioAndSettings(GameplayParts& parts);
