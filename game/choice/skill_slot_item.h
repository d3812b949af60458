#pragma once
// One option card of the level-up, chest and rewarded choices: a skill with what its
// next level changes, and its id for the pick.
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class BaseSkill;
class PlayerSkills;

class SkillSlotItem : public engine::Behaviour {
public:
    engine::Color bgPassiveSkill{0.25f, 0.55f, 0.35f, 1.0f};
    engine::Color bgActiveSkill{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Ref<engine::Image> skillBg;  // each of these four optional
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Text> skillDescription;
    engine::Ref<engine::Text> skillLevel;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Button> button;  // the card's own control (the popups bind it)
    int idSkill = 0;
    engine::Ref<PlayerSkills> playerSkills;  // taken at creation

    // levelsAhead: levels of this skill that cards granted before this one give, so the
    // card shows the level it will itself grant.
    void InitData(BaseSkill* baseSkill, int levelsAhead = 0);
    void SelectSkill();

    void Awake() override;
};
