#pragma once
// The hero's skill set. The run calls it at start, on each level and at restart;
// the skill framework fills these in (today they only say so in the log).
#include "game/core/singleton.h"

class PlayerSkills : public Singleton<PlayerSkills> {
public:
    void StartSkill();
    void OnLevelUpChooseSkill();
    void ResetSkill();
};
