#pragma once
// The look of the gameplay scene: camera, light, day and night, the endless ground,
// screen fitting and the health bars over units, from the authored presentation data.
#include <string>

#include "game/content/gameplay_parts.h"
#include "game/content/presentation_defs.h"

void SetUpPresentation(GameplayParts& parts);

// A world-space health bar under parent (at the top when null; a template under a
// template) that follows host and starts full. Its images never take touches.
UIHPprogress* MakeHpBar(const std::string& name, engine::GameObject* parent, engine::Transform* host,
                        const HpBarDefs& look);
