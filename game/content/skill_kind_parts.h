#pragma once
// What every kind's builder shares: the skill template carrying the authored values,
// and a projectile value read from the record with its kind's default.
#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "game/content/skill_kinds.h"
#include "game/skills/active_skill.h"

// Copies the record's id, texts and eight tables onto the skill.
void ApplyActiveSkillDef(ActiveSkill& skill, const ActiveSkillDef& def);

// A template object named after the record, carrying a skill of class S with its values.
template <class S>
S* MakeSkillTemplate(const ActiveSkillDef& def) {
    engine::GameObject* root = engine::CreateTemplate(def.name);
    S* skill = root->AddComponent<S>();
    ApplyActiveSkillDef(*skill, def);
    return skill;
}

float BulletValue(const ActiveSkillDef& def, const char* name, float fallback);
