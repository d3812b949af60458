#include "game/content/skill_kinds.h"

// Lightning chain, black hole, lightning strike, tornado, explosive rocket, meteor.
void AddSkillKindsB(SkillKinds&) {}
