#pragma once
// The result of a finished run. Until the result popups are built this shows only a
// plain panel with the kills, the gold and a close control that ends the run.
#include <functional>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/persistence/game_level_data.h"

class PopupResult : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Text> creature_kill;
    engine::Ref<engine::Text> baseLoot;
    engine::Ref<engine::Button> btnClose;
    float goldReward = 0;
    std::function<void()> onClosePopup;

    virtual void OpenPopup(const GameLevelData& gameLevelData);
    void ClosePopup();
    bool isOpen() const;

    void Awake() override;
};

class PopupResultWin : public PopupResult {};
