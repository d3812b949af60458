#include "game/skills/player_skills.h"

#include "game/core/not_built_yet.h"

void PlayerSkills::StartSkill() { LogNotBuiltYet("PlayerSkills.StartSkill (starting skill choice)"); }
void PlayerSkills::OnLevelUpChooseSkill() { LogNotBuiltYet("PlayerSkills.OnLevelUpChooseSkill (level-up choice)"); }
void PlayerSkills::ResetSkill() { LogNotBuiltYet("PlayerSkills.ResetSkill"); }
