#pragma once
// The passive skill: each level raises one stat of the run by amountIncrease; its
// levels run from 1 to maxLevel.
#include "engine/core/ref.h"
#include "game/player/character_stat.h"
#include "game/player/hero_stats.h"
#include "game/skills/passive_skill.h"

class SkillPassiveBoostAttribute : public PassiveSkill {
public:
    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    int maxLevel = 5;
    float amountIncrease = 0.1f;

    // Writes the stat for the current level into the run's in-run record. An HP boost
    // also heals, once for each level it gains.
    void Activate() override;
    void ReActivate() override { Activate(); }
    int MaxLevel() const override { return maxLevel + 1; }

private:
    HeroStats* Stats();
    engine::Ref<HeroStats> stats_;  // found on first use
    int healedForLevel_ = 0;        // the level the last heal was for
};
