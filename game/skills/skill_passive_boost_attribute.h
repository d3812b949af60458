#pragma once
// The passive skill: each level raises one stat of the run by amountIncrease; its
// levels run from 1 to maxLevel.
#include "game/player/character_stat.h"
#include "game/skills/passive_skill.h"

class SkillPassiveBoostAttribute : public PassiveSkill {
public:
    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    int maxLevel = 5;
    float amountIncrease = 0.1f;

    void Activate() override;
    void ReActivate() override { Activate(); }
    int MaxLevel() const override { return maxLevel + 1; }
};
