#include "game/flow/popup_revive.h"

#include "game/core/not_built_yet.h"

void PopupRevive::ShowPopup(std::function<void()> onFail) {
    LogNotBuiltYet("PopupRevive (revive offer)");
    reviveSucess = false;
    onReviveFail = nullptr;
    if (onFail) onFail();
}
