/*
 * Draws one library slot in one of three states, chosen by the unlock index and the skill, and
 * passes clicks with its id to the controller, which decides whether the skill may open. The
 * controller and skill are kept from the last fill for that click.
 */
#include "game/meta/library_skill_slot.h"

#include <cstdio>

#include "game/meta/library_controller.h"

std::string UILibrarySkill::LockedText(int unlockIndex) {
    char chapter[32];
    // The index counts from 0 and chapters from 1: index 2 gives "章 3", which is then wrapped in
    // the yellow tag.
    std::snprintf(chapter, sizeof chapter, CHAPTER_FORMAT, unlockIndex + 1);
    char highlighted[96];
    std::snprintf(highlighted, sizeof highlighted, HIGHLIGHT_FORMAT, chapter);
    return std::string(LOCKED_PREFIX) + highlighted;
}

void UILibrarySkill::InitData(UILibraryController* controller, BaseSkill* slotSkill, int unlockIndex) {
    const bool activeTab = controller ? controller->tabAcrtiveSelected : true;
    if (skillBg) skillBg->color = activeTab ? activeSkillColor : passiveSkillColor;
    libraryController = controller;
    skill = slotSkill;
    // A missing skill counts as an empty slot whatever the index, so iconSkill is never read
    // through null below.
    if (unlockIndex < -1 || !slotSkill) {
        if (skillIcon) {
            skillIcon->color = noneColor;
            skillIcon->sprite.clear();
        }
        if (lockObj) lockObj->SetActive(true);
        if (txtLock) txtLock->SetText(EMPTY_SLOT_TEXT);
        return;
    }
    if (unlockIndex == -1) {
        if (lockObj) lockObj->SetActive(false);
    } else {
        if (lockObj) lockObj->SetActive(true);
        if (txtLock) txtLock->SetText(LockedText(unlockIndex));
    }
    if (skillIcon) {
        // Undoes the faint colour an earlier empty state may have left on this reused slot.
        skillIcon->color = engine::Color::White();
        skillIcon->sprite = slotSkill->iconSkill;
    }
}

void UILibrarySkill::btnSkillClick() {
    if (UILibraryController* c = libraryController.get()) c->SlectSkillSlot(id, skill.get());
}
