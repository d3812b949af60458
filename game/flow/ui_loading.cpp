/*
 * Switches a waiting popup and its loading object on and off, skipping unset references and
 * restarting the matching tween.
 */
#include "game/flow/ui_loading.h"

#include "engine/tween/tweens.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}
}  // namespace

void UILoading::ShowPopup() {
    Show(popup, true);
    Show(objLoading, true);
    engine::Tweens::Restart(SHOW_TWEEN_ID);
}

// Plays no tween: both objects go within the call, unlike IEHide.
void UILoading::HidePopup() {
    Show(objLoading, false);
    Show(popup, false);
}

engine::Routine UILoading::IEHide() {
    Show(objLoading, false);
    engine::Tweens::Restart(HIDE_TWEEN_ID);
    co_await engine::WaitForSeconds{HIDE_DELAY};
    Show(popup, false);
}
