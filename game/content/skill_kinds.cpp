/*
 * Holds the table of active skill kinds and the helpers the kinds' builders share. The table is
 * filled once, on the first call, by the two family functions, and later calls return the same
 * object.
 */
#include "game/content/skill_kinds.h"

#include "game/content/skill_kind_parts.h"

const SkillKinds& AllSkillKinds() {
    static const SkillKinds kinds = [] {
        SkillKinds k;
        AddMissileOrbFrostKinds(k);
        AddLightningVortexBlastKinds(k);
        return k;
    }();
    return kinds;
}

void ApplyActiveSkillDef(ActiveSkill& skill, const ActiveSkillDef& def) {
    skill.name = def.name;
    skill.id = def.id;
    skill.skillName = def.skillName;
    skill.skillDescription = def.skillDescription;
    skill.iconSkill = def.iconSkill;
    skill.dmg = def.dmg;
    skill.dps = def.dps;
    skill.speed = def.speed;
    skill.aoe = def.aoe;
    skill.cooldown = def.cooldown;
    skill.projectileCount = def.projectileCount;
    skill.pierceCount = def.pierceCount;
    skill.duration = def.duration;
}

float BulletValue(const ActiveSkillDef& def, const char* name, float fallback) {
    // A lookup with find leaves the const record untouched; an absent name yields the caller's
    // fallback.
    auto it = def.bullet.find(name);
    return it == def.bullet.end() ? fallback : it->second;
}
