#pragma once
// The revive offer. Rewarded videos are not built yet, so no offer is ever made; if
// asked anyway it ends the offer at once as a declined one.
#include <functional>

#include "engine/core/component.h"

class PopupRevive : public engine::Behaviour {
public:
    float reviveTime = 5;
    std::function<void()> onReviveFail;
    bool reviveSucess = false;

    void ShowPopup(std::function<void()> onFail);
};
