#pragma once
// One hero's slot in the collection grid: name, level, avatar tint and lock.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class CharactersCollection;

class UICharacterInCollection : public engine::Behaviour {
public:
    int id = 0;
    bool isUnlock = false;
    engine::Ref<engine::Image> imgBG;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<CharactersCollection> collection;

    void LoadUI(int id, bool isUnlock);
    void BtnSelect();
};
