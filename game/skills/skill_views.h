#pragma once
// What the hero's skill set shows its choices and owned skills on. The choice popups
// and the skill HUD build on the skills, so they implement these and the scene hands
// them to PlayerSkills.
#include <vector>

#include "engine/core/component.h"

class ActiveSkill;
class BaseSkill;
class PassiveSkill;

// The level-up choice (the first choice of a run included).
class SkillChoiceView : public engine::Behaviour {
public:
    // Up to three options; none means the gold card alone.
    virtual void OpenPopup(const std::vector<BaseSkill*>& skillList) = 0;
    // A run is reset: the offer count starts again and everything is hidden.
    virtual void ResetUI() = 0;
};

// The chest's choice.
class ChestChoiceView : public engine::Behaviour {
public:
    // Up to three owned skills, repeats allowed; none pays gold.
    virtual void OpenPopup(const std::vector<BaseSkill*>& rewardSkills) = 0;
};

// One HUD slot.
class SkillSlotView : public engine::Behaviour {
public:
    virtual void ResetData() = 0;
    virtual void AddSkillData(ActiveSkill* skill) = 0;
    virtual void AddSkillData(PassiveSkill* skill) = 0;
    // The fraction of the cooldown elapsed, 0 to below 1.
    virtual void SetCooldown(float percent) = 0;
};
