/*
 * Pays the gold card's amount into the run, or logs an error and pays nothing without one.
 */
#include "game/choice/skill_slot_add_gold.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "game/core/hero_run.h"

void SkillSlotAddGold::SelectSkill() {
    if (!playerController) {
        engine::Debug::LogError("SkillSlotAddGold.SelectSkill: no run; no gold added");
        return;
    }
    playerController->AddCollectedGold(amoutGold);
}
