/*
 * Fills one hero's slot from its id and lock state, and passes a press on the slot to
 * CharactersManager as that id. LoadUI has to run first, since BtnSelect sends the id it stored. A
 * missing widget, grid or manager skips just its own step.
 */
#include "game/meta/ui_character_in_collection.h"

#include "game/meta/characters_collection.h"
#include "game/meta/characters_manager.h"

void UICharacterInCollection::LoadUI(int heroId, bool unlocked) {
    id = heroId;
    isUnlock = unlocked;
    const auto& names = CharactersManager::charactersName();
    if (txtName && heroId >= 0 && heroId < static_cast<int>(names.size()))
        txtName->SetText(names[static_cast<std::size_t>(heroId)]);
    CharactersCollection* grid = collection ? collection.get() : CharactersCollection::Instance();
    // Index 0 is the locked background colour and 1 the unlocked one, so both entries must exist
    // before either is read.
    if (imgBG && grid && grid->arrSpriteBGSlot.size() >= 2) imgBG->color = grid->arrSpriteBGSlot[unlocked ? 1 : 0];
    if (imgLock) imgLock->SetActive(!unlocked);
    if (txtLevel) {
        txtLevel->gameObject()->SetActive(unlocked);
        CharactersManager* manager = CharactersManager::Instance();
        // The stored level counts from zero: HeroLevel() of 0 is shown as 1. An id outside the
        // table, or an empty entry, leaves the old text.
        if (unlocked && manager && heroId >= 0 && heroId < static_cast<int>(manager->heroStatDatas.size()) &&
            manager->heroStatDatas[static_cast<std::size_t>(heroId)])
            txtLevel->SetText("等级 " +
                              std::to_string(manager->heroStatDatas[static_cast<std::size_t>(heroId)]->HeroLevel() + 1));
    }
    if (imgAvatar) imgAvatar->color = unlocked ? engine::Color{1, 1, 1, 1} : engine::Color{0.2f, 0.2f, 0.2f, 1};
}

void UICharacterInCollection::BtnSelect() {
    CharactersCollection* grid = collection ? collection.get() : CharactersCollection::Instance();
    if (grid && grid->popup) grid->popup->SetActive(false);
    if (CharactersManager* manager = CharactersManager::Instance()) {
        manager->ShowPopup();
        manager->SetUICharacter(id);
    }
}
