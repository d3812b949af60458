#include "tests/game/content/stand_in_skill_kinds.h"

#include "engine/core/object_api.h"
#include "game/skills/active_skill.h"

std::vector<ActiveSkillDef>& StandInBuilds() {
    static std::vector<ActiveSkillDef> builds;
    return builds;
}

ActiveSkill* BuildStandInSkill(const ActiveSkillDef& def, const EffectTemplates&) {
    StandInBuilds().push_back(def);
    return engine::CreateTemplate(def.name)->AddComponent<ActiveSkill>();
}

SkillKinds StandInSkillKinds() {
    // What each skill reads where a 0 breaks it: no projectiles, no lifetime, no motion,
    // no area, no hops.
    const std::vector<std::pair<const char*, std::vector<std::string>>> tables = {
        {"lightning_chain", {"projectileCount", "pierceCount", "cooldown"}},
        {"fire_ball", {"aoe", "speed", "projectileCount"}},
        {"black_hole", {"aoe", "speed", "duration", "cooldown"}},
        {"homing_missile", {"projectileCount", "cooldown"}},
        {"lightning_strike", {"aoe", "projectileCount", "cooldown"}},
        {"ice_blast", {"aoe", "cooldown"}},
        {"ice_wave", {"aoe"}},
        {"tornado", {"aoe", "speed", "duration", "projectileCount", "cooldown"}},
        {"invincibility", {"duration", "cooldown"}},
        {"explosive_rocket", {"aoe", "projectileCount", "cooldown"}},
        {"missiles", {"projectileCount", "pierceCount", "cooldown"}},
        {"meteor", {"aoe", "duration", "projectileCount", "cooldown"}},
    };
    SkillKinds kinds;
    for (const auto& [name, positive] : tables) {
        SkillKind& kind = kinds[name];
        kind.positiveTables = positive;
        kind.build = BuildStandInSkill;
    }
    // The template speeds of the three projectiles their skills do not speed up, and the strike's fall.
    for (const char* k : {"homing_missile", "explosive_rocket", "missiles"})
        kinds[k].bulletValues = {{"bulletSpeed", 10}};
    kinds["lightning_strike"].bulletValues = {{"strikeDownTime", 0.2f}};
    return kinds;
}
