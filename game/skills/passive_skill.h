#pragma once
// A skill that raises one of the hero's in-run stats.
#include "game/skills/base_skill.h"

class PassiveSkill : public BaseSkill {
public:
    PassiveSkill() { level = 1; }
    bool IsActiveSkill() const override { return false; }
};
