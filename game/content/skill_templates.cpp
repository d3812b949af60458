/*
 * Turns skill records into template objects and gathers them by name, together with the pool's
 * lists. An active goes through its kind's builder and then takes the record's values, while
 * passives all share one component type. Both sorts land in the same map, so the lists are
 * resolved only after both loops have filled it.
 */
#include "game/content/skill_templates.h"

#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/content/content_defs.h"
#include "game/content/skill_kind_parts.h"
#include "game/skills/skill_passive_boost_attribute.h"

namespace {

void SetTexts(BaseSkill& skill, int id, const std::string& skillName, const std::string& skillDescription,
              const std::string& iconSkill) {
    skill.id = id;
    skill.skillName = skillName;
    skill.skillDescription = skillDescription;
    skill.iconSkill = iconSkill;
}

template <class T>
std::vector<engine::Ref<T>> Resolve(const std::vector<std::string>& names, const SkillTemplates& made) {
    std::vector<engine::Ref<T>> out;
    for (const std::string& name : names) {
        auto it = made.byName.find(name);
        if (it == made.byName.end()) continue;  // its template could not be made; said already
        // A template of the other type fails the cast and is dropped without a message, so the
        // result can be shorter than the list of names and positions need not match.
        if (auto* skill = dynamic_cast<T*>(it->second.get())) out.emplace_back(skill);
    }
    return out;
}

}  // namespace

SkillPassiveBoostAttribute* MakePassiveSkillTemplate(const PassiveSkillDef& def) {
    auto* skill = engine::CreateTemplate(def.name)->AddComponent<SkillPassiveBoostAttribute>();
    SetTexts(*skill, def.id, def.skillName, def.skillDescription, def.iconSkill);
    skill->level = 1;
    skill->characterStatType = def.characterStatType;
    skill->maxLevel = def.maxLevel;
    skill->amountIncrease = def.amountIncrease;
    return skill;
}

ActiveSkill* MakeActiveSkillTemplate(const ActiveSkillDef& def, const SkillKinds& kinds, const EffectTemplates& fx) {
    auto kind = kinds.find(def.kind);
    // An unknown kind, a kind without a builder and a builder that returns null all end as null
    // here and share one error line.
    ActiveSkill* skill = kind != kinds.end() && kind->second.build ? kind->second.build(def, fx) : nullptr;
    if (!skill) {
        engine::Debug::LogError("skills: the kind \"" + def.kind + "\" made no template for \"" + def.name +
                                "\"; the skill is left out");
        return nullptr;
    }
    // Whatever the kind's builder did, the template carries the record's values.
    ApplyActiveSkillDef(*skill, def);
    // Set last, so no level left by the builder or by the record's values survives.
    skill->level = 0;
    return skill;
}

SkillTemplates MakeSkillTemplates(const SkillsDef& defs, const SkillKinds& kinds, const EffectTemplates& fx) {
    SkillTemplates made;
    for (const ActiveSkillDef& def : defs.actives) {
        // A failed active gets no entry, so it costs that one skill and the rest still load.
        if (ActiveSkill* skill = MakeActiveSkillTemplate(def, kinds, fx)) made.byName[def.name] = skill;
    }
    for (const PassiveSkillDef& def : defs.passives) made.byName[def.name] = MakePassiveSkillTemplate(def);
    made.firstSessionSkill = Resolve<ActiveSkill>(defs.firstSessionSkill, made);
    made.activeSkills = Resolve<ActiveSkill>(defs.activeSkills, made);
    made.passiveSkills = Resolve<PassiveSkill>(defs.passiveSkills, made);
    for (const std::string& name : defs.skillByChappter) {
        auto it = made.byName.find(name);
        // Unlike Resolve, this keeps one entry per name, empty where nothing is found, because the
        // position is the chapter: "" followed by a known name gives an empty entry and then that
        // skill.
        made.skillByChappter.push_back(it == made.byName.end() ? engine::Ref<BaseSkill>() : it->second);
    }
    return made;
}
