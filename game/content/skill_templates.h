#pragma once
// The skill templates made from assets/skills.json, found by name, and the skill pool's
// lists as templates. A passive is a SkillPassiveBoostAttribute; an active is whatever
// its kind's builder makes (skill_kinds.h). Copies of these are what the hero owns.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/content/skill_kinds.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"

class SkillPassiveBoostAttribute;
struct EffectTemplates;
struct SkillsDef;

struct SkillTemplates {
    std::map<std::string, engine::Ref<BaseSkill>> byName;
    std::vector<engine::Ref<ActiveSkill>> firstSessionSkill;
    std::vector<engine::Ref<ActiveSkill>> activeSkills;
    std::vector<engine::Ref<PassiveSkill>> passiveSkills;
    std::vector<engine::Ref<BaseSkill>> skillByChappter;  // empty where a chapter unlocks nothing
};

SkillPassiveBoostAttribute* MakePassiveSkillTemplate(const PassiveSkillDef& def);
// The kind's template with the fields every active shares set from def; none (and an
// error line) when the kind is missing or its builder makes nothing.
ActiveSkill* MakeActiveSkillTemplate(const ActiveSkillDef& def, const SkillKinds& kinds, const EffectTemplates& fx);
// Every template of the checked defs, and the lists resolved by name.
SkillTemplates MakeSkillTemplates(const SkillsDef& defs, const SkillKinds& kinds, const EffectTemplates& fx);
