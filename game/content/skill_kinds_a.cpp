#include "game/content/skill_kinds.h"

// Fire ball, homing missile, ice blast, ice aura, shield, piercing missiles.
void AddSkillKindsA(SkillKinds&) {}
