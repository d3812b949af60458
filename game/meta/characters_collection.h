#pragma once
// CharactersCollection: the grid of all heroes in "Collection". A slot opens that hero in
// the single-hero view; the grid's close button leaves for "Gameplay".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"

class CharactersManager;
class UICharacterInCollection;

class CharactersCollection : public Singleton<CharactersCollection> {
public:
    engine::Ref<CharactersManager> charactersManager;
    engine::Ref<engine::GameObject> popup;
    std::vector<engine::Color> arrSpriteBGSlot;  // slot backgrounds: 0 locked, 1 unlocked
    std::vector<engine::Ref<UICharacterInCollection>> arrCharacterSlot;  // by hero id
    // Leaves "Collection"; the scene that builds the grid sets it (the scene loader is out of
    // this folder's reach).
    std::function<void()> closeScreen;

    void ShowPopup();
    void HidePopup();
    void LoadCollection();
};
