#include "game/flow/popup_result.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/core/not_built_yet.h"

void PopupResult::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &PopupResult::ClosePopup);
}

void PopupResult::OpenPopup(const GameLevelData& data) {
    LogNotBuiltYet("PopupResult (result popup: bonus gold offer)");
    goldReward = data.goldGain;
    if (creature_kill) creature_kill->SetText(std::to_string(data.creatureKilled));
    if (baseLoot) baseLoot->SetText(std::to_string(static_cast<long long>(std::llround(goldReward))));
    if (popup) popup->SetActive(true);
}

void PopupResult::ClosePopup() {
    auto close = std::move(onClosePopup);
    onClosePopup = nullptr;
    if (close) close();
    if (popup) popup->SetActive(false);
}

bool PopupResult::isOpen() const { return popup && popup->activeSelf(); }
