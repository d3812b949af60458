/*
 * Shows one notice at a time and takes it away after a delay. Each ShowPopup replaces the text,
 * restarts the show animation and replaces the pending DelayHidePopup coroutine, whose handle is
 * kept in corDelayHidePopup. The static Show is the entry for code that holds no manager.
 */
#include "game/presentation/notify_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

void NotifyManager::ShowPopup(const std::string& strContent) {
    SetText(strContent);
    if (popup) popup->SetActive(true);
    // A fade-out still under way would take the new notice with it.
    engine::Tweens::Kill(HIDE_ANIMATION);
    engine::Tweens::Restart(SHOW_ANIMATION);
    // Without this the earlier call's timer would hide the new notice too soon.
    if (!corDelayHidePopup.empty()) StopCoroutine(corDelayHidePopup);
    corDelayHidePopup = StartCoroutine(DelayHidePopup());
}

void NotifyManager::SetText(const std::string& text) {
    if (txtContent) txtContent->SetText(text);
}

void NotifyManager::HidePopup() {
    if (!corDelayHidePopup.empty()) StopCoroutine(corDelayHidePopup);
    corDelayHidePopup = {};
    if (popup) popup->SetActive(false);
}

bool NotifyManager::isShown() const { return popup && popup->activeInHierarchy(); }

std::string NotifyManager::shownText() const { return isShown() && txtContent ? txtContent->text() : std::string(); }

engine::Routine NotifyManager::DelayHidePopup() {
    co_await engine::WaitForSecondsRealtime{kShownSeconds};
    engine::Tweens::Restart(HIDE_ANIMATION);
    // The popup stays active while the fade-out plays.
    co_await engine::WaitForSecondsRealtime{kHideSeconds};
    if (popup) popup->SetActive(false);
    // The coroutine ends here, so the handle is cleared and a later call has nothing to stop.
    corDelayHidePopup = {};
}

void NotifyManager::Show(const std::string& strContent) {
    NotifyManager* found = engine::FindObjectOfType<NotifyManager>(true);
    if (found && found->isActiveAndEnabled()) {
        found->ShowPopup(strContent);
        return;
    }
    engine::Debug::Log("Notice (no notice on screen): " + strContent);
}
