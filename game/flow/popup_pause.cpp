/*
 * Pause popup logic: pausing and resuming go through the PlayerController, and eight fixed slots
 * are filled from the hero's skill lists. Opening freezes the run and then rebuilds every slot, so
 * the view is right at that moment and is not refreshed while it stays open. Resume arms the
 * unfreeze, while give-up only opens PopupQuit on top, which later calls Dismiss if the player
 * accepts.
 */
#include "game/flow/popup_pause.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_quit.h"
#include "game/skills/active_skill.h"
#include "game/skills/passive_skill.h"
#include "game/skills/player_skills.h"

namespace {
std::string LevelText(int level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "等级 %d", level);
    return buf;
}

// A widget that the scene leaves unassigned is skipped, so a partly wired popup still works.
template <class T>
void SetText(const engine::Ref<T>& text, const std::string& value) {
    if (text) text->SetText(value);
}
}  // namespace

void PopupPause::Awake() {
    if (btnResume) btnResume->onClick.AddListener(this, &PopupPause::HidePopup);
    if (btnGiveUp) btnGiveUp->onClick.AddListener(this, &PopupPause::BtnGiveUp);
}

void PopupPause::ShowPopup() {
    if (playerController) playerController->PauseGame();
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    LoadUI();
}

// The run stays frozen after this call; passing true asks for the tap-to-continue text. PopupQuit
// passes false for the same step.
void PopupPause::HidePopup() {
    if (playerController) playerController->CanUnPauseGame(true);
    if (popup) popup->SetActive(false);
}

void PopupPause::Dismiss() {
    if (popup) popup->SetActive(false);
}

void PopupPause::BtnGiveUp() {
    if (popupQuit) popupQuit->ShowPopup();
}

bool PopupPause::isOpen() const { return popup && popup->activeSelf(); }

// Resets every widget of the slot, because a previous opening may have left a skill's icon and
// texts in it.
void PopupPause::FillEmpty(int slot) {
    if (arrBgSkill[slot]) arrBgSkill[slot]->color = noneColor;
    if (arrIconSkill[slot]) arrIconSkill[slot]->sprite = iconLock;
    SetText(arrTxtNameSkill[slot], "?");
    SetText(arrTxtLevelSkill[slot], "?");
    SetText(arrTxtDescriptSkill[slot], "?");
}

void PopupPause::LoadUI() {
    PlayerSkills* skills = playerSkills.get();
    for (int i = 0; i < kFirstPassiveSlot; ++i) {
        BaseSkill* skill = nullptr;
        // A list shorter than the slot index leaves skill null, and so does an empty entry; both
        // end in FillEmpty. With two actives held, slots 2 and 3 show as empty.
        if (skills && static_cast<int>(skills->playerActiveSkill.size()) >= i + 1)
            skill = skills->playerActiveSkill[static_cast<std::size_t>(i)].get();
        if (!skill) {
            FillEmpty(i);
            continue;
        }
        if (arrBgSkill[i]) arrBgSkill[i]->color = activeSkillColor;
        if (arrIconSkill[i]) arrIconSkill[i]->sprite = skill->iconSkill;
        SetText(arrTxtNameSkill[i], skill->skillName);
        // Active levels are 0-based table indices; the player counts from 1.
        SetText(arrTxtLevelSkill[i], LevelText(skill->level + 1));
        SetText(arrTxtDescriptSkill[i], skill->skillDescription);
        engine::Debug::Log("Active ID: " + std::to_string(skill->id));
    }
    // i indexes the passive list and slot the widget arrays: passive 0 goes to slot 4, passive 3
    // to slot 7. Passives beyond the fourth are not shown.
    for (int i = 0; i < kSlots - kFirstPassiveSlot; ++i) {
        const int slot = kFirstPassiveSlot + i;
        BaseSkill* skill = nullptr;
        if (skills && static_cast<int>(skills->playerPassiveSkill.size()) >= i + 1)
            skill = skills->playerPassiveSkill[static_cast<std::size_t>(i)].get();
        if (!skill) {
            FillEmpty(slot);
            continue;
        }
        if (arrBgSkill[slot]) arrBgSkill[slot]->color = passiveSkillColor;
        if (arrIconSkill[slot]) arrIconSkill[slot]->sprite = skill->iconSkill;
        SetText(arrTxtNameSkill[slot], skill->skillName);
        SetText(arrTxtLevelSkill[slot], LevelText(skill->level));  // passives count from 1 already
        SetText(arrTxtDescriptSkill[slot], skill->skillDescription);
        engine::Debug::Log("Passive ID: " + std::to_string(skill->id));
    }
}
