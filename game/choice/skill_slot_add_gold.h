#pragma once
// The gold card of the level-up choice, shown when nothing else can be offered.
#include "engine/core/ref.h"
#include "engine/ui/button.h"

class HeroRun;

class SkillSlotAddGold : public engine::Behaviour {
public:
    float amoutGold = 100;  // authored
    engine::Ref<engine::Button> button;
    engine::Ref<HeroRun> playerController;

    // The run's gold multiplier applies.
    void SelectSkill();
};
