#include "game/choice/skill_slot_item.h"

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "game/choice/skill_card_text.h"
#include "game/skills/player_skills.h"
#include "game/skills/skill1_lightning_chain.h"

void SkillSlotItem::Awake() {
    // Found, never made: a card outside a run has no skill set to add to.
    if (!playerSkills) playerSkills = engine::FindObjectOfType<PlayerSkills>();
}

void SkillSlotItem::InitData(BaseSkill* baseSkill, int levelsAhead) {
    if (!baseSkill) return;
    idSkill = baseSkill->id;
    if (skillIcon) skillIcon->sprite = baseSkill->iconSkill;
    const bool active = baseSkill->IsActiveSkill();
    if (skillBg) skillBg->color = active ? bgActiveSkill : bgPassiveSkill;
    if (skillName) skillName->SetText(baseSkill->skillName);
    const BaseSkill* owned = playerSkills ? playerSkills->FindPlayerSkill(idSkill) : nullptr;
    const int ahead = levelsAhead > 0 ? levelsAhead : 0;
    SkillCardText text;
    if (active) {
        const auto& skill = static_cast<const ActiveSkill&>(*baseSkill);
        const bool chain = dynamic_cast<const Skill1LightningChain*>(baseSkill) != nullptr;
        // A skill added by an earlier card starts at level 0, and each further card raises it.
        const int from = owned ? owned->level + ahead : ahead > 0 ? ahead - 1 : kNotOwned;
        text = ActiveCardText(skill, from, chain);
    } else {
        // An added passive starts at level 1, one above "not owned".
        text = PassiveCardText(static_cast<const PassiveSkill&>(*baseSkill), (owned ? owned->level : 0) + ahead);
    }
    if (skillDescription) skillDescription->SetText(text.description);
    if (skillLevel) skillLevel->SetText(text.level);
}

void SkillSlotItem::SelectSkill() {
    if (!playerSkills) {
        engine::Debug::LogError("SkillSlotItem.SelectSkill: no skill set; skill " + std::to_string(idSkill) +
                                " not added");
        return;
    }
    playerSkills->AddSkill(idSkill);
}
