#include "game/content/presentation_setup.h"

void SetUpPresentation(GameplayParts&) {}
