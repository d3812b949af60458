#pragma once
// Kinds of active skill for the content tests, so they do not wait for the real ones:
// each of the twelve names with the tables its skill cannot do without and the
// projectile values the shipped file gives, and a builder that makes a plain
// ActiveSkill and remembers the records it was handed.
#include <vector>

#include "game/content/skill_kinds.h"

SkillKinds StandInSkillKinds();
// The records the stand-in builders were handed, in build order.
std::vector<ActiveSkillDef>& StandInBuilds();
// A plain ActiveSkill template named after def, with nothing of def set on it.
ActiveSkill* BuildStandInSkill(const ActiveSkillDef& def, const EffectTemplates& fx);
