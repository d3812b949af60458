#include "game/flow/popup_quit.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/flow/player_controller.h"
#include "game/flow/popup_pause.h"

void PopupQuit::Awake() {
    if (btnAccept) btnAccept->onClick.AddListener(this, &PopupQuit::AcceptQuit);
    if (btnCancel) btnCancel->onClick.AddListener(this, &PopupQuit::HidePopup);
}

void PopupQuit::ShowPopup() {
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    if (playerController) playerController->PauseGame();
}

void PopupQuit::HidePopup() {
    if (popup) popup->SetActive(false);
    // Back to the pause popup, which arms the unfreeze itself when it closes; armed now, a
    // movement key would resume the game behind it.
    if (popupPause && popupPause->isOpen()) return;
    if (playerController) playerController->CanUnPauseGame(false);
}

void PopupQuit::AcceptQuit() {
    if (popup) popup->SetActive(false);
    if (popupPause) popupPause->Dismiss();
    if (playerController) playerController->GiveUp();
}

bool PopupQuit::isOpen() const { return popup && popup->activeSelf(); }
