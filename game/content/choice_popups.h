#pragma once
// Builds the run's skill choices on the gameplay canvas: the level-up choice (with its
// rewarded offer), the chest and the stand-alone rewarded offer. Each is a full-screen
// backdrop that swallows touches with cards on it (at most 1000 x 1700 canvas units).
#include "engine/core/game_object.h"

class HeroRun;
class LevelUpData;
class PlayerSkills;
class PopupChestSkill;
class PopupChooseSkill;
class PopupRewardChooseSkill;

struct ChoicePopups {
    PopupChooseSkill* choose = nullptr;
    PopupChestSkill* chest = nullptr;
    PopupRewardChooseSkill* reward = nullptr;
};

// numbers: the authored counts and gold sums (defaults without it).
ChoicePopups MakeChoicePopups(engine::GameObject* canvas, const LevelUpData* numbers);
// Points the popups and the skill set at each other and at the run.
void WireChoicePopups(const ChoicePopups& popups, HeroRun* run, PlayerSkills* skills);
