/*
 * Fills one popup from a skill and replays its opening animation. Showing activates the object,
 * then writes the contents, then restarts the tweens whose id matches, so other animations under
 * the popup are left alone.
 */
#include "game/meta/library_detail_popup.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_animation.h"

void PopupLibraryDetailSkill::ShowPopupSkillDetail(BaseSkill* skill) {
    if (!skill) return;
    gameObject()->SetActive(true);
    InitData(skill);
    for (engine::TweenAnimation* anim : gameObject()->GetComponentsInChildren<engine::TweenAnimation>(true))
        if (anim->id == OPEN_ANIMATION) anim->Restart();
}

void PopupLibraryDetailSkill::InitData(BaseSkill* skill) {
    // Stored before the null check: a null skill clears the remembered one but leaves the texts
    // and images as they were.
    skill_ = skill;
    if (!skill) return;
    const bool active = skill->IsActiveSkill();
    if (skillBg) skillBg->color = active ? bgActiveSkill : bgPassiveSkill;
    if (skillName) skillName->SetText(skill->skillName);
    if (skillDescription) skillDescription->SetText(skill->skillDescription);
    if (skillIcon) {
        skillIcon->sprite = skill->iconSkill;
        skillIcon->color = engine::Color::White();
    }
    if (skillKind) skillKind->SetText(active ? ACTIVE_KIND_TEXT : PASSIVE_KIND_TEXT);
}

void PopupLibraryDetailSkill::HidePopupSkillDetail() { gameObject()->SetActive(false); }

// Reads the state in the hierarchy, so it is also false while a parent is inactive.
bool PopupLibraryDetailSkill::isShown() const { return gameObject()->activeInHierarchy(); }
