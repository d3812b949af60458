/*
 * Draws one skill slot as either locked or filled. ResetData and ShowSkill set the same lock, icon
 * and background from opposite sides, so what one changes the other must put back. The images used
 * here may be empty references; that part is then skipped.
 */
#include "game/choice/ui_player_skill_slot.h"

#include "engine/core/game_object.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"

namespace {

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    // Switches the whole object, so anything under the image goes with it.
    if (engine::Image* i = image.get()) i->gameObject()->SetActive(shown);
}

}  // namespace

void UIPlayerSkillSlot::ResetData() {
    if (engine::Image* bg = bgImage.get()) bg->color = noneColor;
    Show(icLock, true);
    Show(iconSkill, false);
    if (engine::Image* overlay = cooldown.get()) overlay->SetFillAmount(0.0f);
}

void UIPlayerSkillSlot::ShowSkill(const BaseSkill* skill, engine::Color background) {
    if (!skill) return;
    if (engine::Image* bg = bgImage.get()) bg->color = background;
    Show(icLock, false);
    if (engine::Image* icon = iconSkill.get()) icon->sprite = skill->iconSkill;
    Show(iconSkill, true);
    // The overlay keeps its fill: the skill's own cooldown drives it from here.
}

void UIPlayerSkillSlot::AddSkillData(ActiveSkill* skill) { ShowSkill(skill, activeSkillColor); }

void UIPlayerSkillSlot::AddSkillData(PassiveSkill* skill) { ShowSkill(skill, passiveSkillColor); }

void UIPlayerSkillSlot::SetCooldown(float percent) {
    // The fill is the complement: 0.25 gives 0.75 and 1 empties the overlay. Nothing is clamped
    // here.
    if (engine::Image* overlay = cooldown.get()) overlay->SetFillAmount(1.0f - percent);
}
