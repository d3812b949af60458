/*
 * Refills the hero grid each time it is shown: a slot's index is looked up as a hero id in the
 * manager's roster, and its lock state is settled before the slot draws. Closing goes through the
 * scene's callback.
 */
#include "game/meta/characters_collection.h"

#include "engine/log/log.h"
#include "game/meta/characters_manager.h"
#include "game/meta/ui_character_in_collection.h"

void CharactersCollection::ShowPopup() {
    if (popup) popup->SetActive(true);
    LoadCollection();
}

void CharactersCollection::HidePopup() {
    if (closeScreen) {
        closeScreen();
        return;
    }
    engine::Debug::LogError("CharactersCollection.HidePopup: the grid has no way out set");
}

void CharactersCollection::LoadCollection() {
    CharactersManager* manager = charactersManager ? charactersManager.get() : CharactersManager::Instance();
    for (std::size_t i = 0; i < arrCharacterSlot.size(); ++i) {
        if (!arrCharacterSlot[i]) continue;
        // A missing manager or hero leaves the slot locked.
        HeroStatData* hero = manager && i < manager->heroStatDatas.size() ? manager->heroStatDatas[i] : nullptr;
        bool unlocked = false;
        if (hero) unlocked = CharactersManager::SettleAdsUnlock(*hero);
        arrCharacterSlot[i]->LoadUI(static_cast<int>(i), unlocked);
    }
}
