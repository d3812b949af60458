#include "game/skills/skill_passive_boost_attribute.h"

#include "game/core/not_built_yet.h"

// Placeholder so the templates link; the stat writes come with the hero's skill set.
void SkillPassiveBoostAttribute::Activate() { LogNotBuiltYet("SkillPassiveBoostAttribute.Activate (stat writes)"); }
