#pragma once
// The look of the gameplay scene: camera, light, day and night, the endless ground,
// screen fitting and the health bars over units.
#include "game/content/gameplay_parts.h"

void SetUpPresentation(GameplayParts& parts);
