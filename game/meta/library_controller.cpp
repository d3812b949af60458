/*
 * Fills one set of skill slots from two lists that are fetched when the screen opens and dropped
 * when it closes. Choosing a tab animates the buttons and markers and rewrites the slots from the
 * matching list. A chosen slot's position is checked against the open tab's unlock values before
 * the detail popup appears.
 */
#include "game/meta/library_controller.h"

#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"

void UILibraryController::OnEnable() {
    activeSkills.clear();
    passiveSkills.clear();
    activeUnlock.clear();
    passiveUnlock.clear();
    if (getAllSkill) getAllSkill(activeSkills, passiveSkills, activeUnlock, passiveUnlock);
    // A list and its unlock values go together; a short one reads as unlocked.
    activeUnlock.resize(activeSkills.size(), -1);
    passiveUnlock.resize(passiveSkills.size(), -1);
    SelectTabAcive();
}

void UILibraryController::OnDisable() {
    activeSkills.clear();
    passiveSkills.clear();
    activeUnlock.clear();
    passiveUnlock.clear();
}

void UILibraryController::SelectTabAcive() { SelectTab(true); }
void UILibraryController::SelectTabPassive() { SelectTab(false); }

void UILibraryController::SelectTab(bool active) {
    tabAcrtiveSelected = active;
    const int shown = active ? 0 : 1;
    const int other = 1 - shown;
    if (engine::Button* b = arrBtnTab[shown].get()) {
        // The tab being left is covered only once the scaling ends. The callback holds a reference
        // and tests it, as the marker may be gone by then; with no button to scale, the marker
        // appears at once.
        engine::Ref<engine::GameObject> marker = arrTabSelected[other];
        engine::Scale(*b->transform(), TAB_SCALE, TAB_SCALE_DURATION)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true)
            .OnComplete([marker] {
                if (engine::GameObject* m = marker.get()) m->SetActive(true);
            });
    } else if (engine::GameObject* m = arrTabSelected[other].get()) {
        m->SetActive(true);
    }
    if (engine::GameObject* m = arrTabSelected[shown].get()) m->SetActive(false);
    if (engine::Button* b = arrBtnTab[other].get())
        engine::Scale(*b->transform(), 1.0f, TAB_SCALE_DURATION).SetEase(engine::Ease::Linear).SetUpdate(true);

    // Slots past the end of the list are rewritten too, so nothing from the other tab stays: with
    // 3 skills and 5 slots, the last two get no skill and -2, distinct from the unlocked mark -1.
    for (std::size_t i = 0; i < slotList.size(); ++i) {
        UILibrarySkill* slot = slotList[i].get();
        if (!slot) continue;
        if (active && i < activeSkills.size())
            slot->InitData(this, activeSkills[i].get(), activeUnlock[i]);
        else if (!active && i < passiveSkills.size())
            slot->InitData(this, passiveSkills[i].get(), passiveUnlock[i]);
        else
            slot->InitData(this, nullptr, -2);
    }
}

void UILibraryController::SlectSkillSlot(int id, BaseSkill* skill) {
    if (id < 0 || !skill) return;
    const std::size_t i = static_cast<std::size_t>(id);
    // OnEnable makes each unlock list as long as its skill list, so the size check on the skills
    // covers both.
    const bool unlocked = tabAcrtiveSelected ? (i < activeSkills.size() && activeUnlock[i] == -1)
                                             : (i < passiveSkills.size() && passiveUnlock[i] == -1);
    if (!unlocked) return;
    if (PopupLibraryDetailSkill* popup = popupDetailSkill.get()) popup->ShowPopupSkillDetail(skill);
}

void UILibraryController::HidePopup() {
    if (closeScreen) closeScreen();
}
