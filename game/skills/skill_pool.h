#pragma once
// The skills a run may offer, as the hero's skill set reads them: the game-data
// service (GameDataController) keeps them, with the chapter unlocks added.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"

class SkillPool : public engine::Behaviour {
public:
    std::vector<engine::Ref<ActiveSkill>> firstSessionSkill;  // the very first run's choice, as listed
    std::vector<engine::Ref<ActiveSkill>> activeSkills;
    std::vector<engine::Ref<PassiveSkill>> passiveSkills;
};
