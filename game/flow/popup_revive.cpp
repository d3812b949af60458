/*
 * Runs one revive offer at a time, with offerOpen_ deciding who may end it. A reward, the decline
 * button and the end of the countdown can all arrive, but the first one clears the flag and the
 * others then change nothing in the run. The revive goes to the PlayerController; a refusal goes
 * to the onFail callback given to ShowPopup.
 */
#include "game/flow/popup_revive.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "game/flow/player_controller.h"
#include "game/services/reward_gate.h"

void PopupRevive::Awake() {
    if (btnRevive) btnRevive->onClick.AddListener(this, &PopupRevive::WatchRewardRevivePlayer);
    if (btnClose) btnClose->onClick.AddListener(this, &PopupRevive::ClosePopup);
}

void PopupRevive::ShowPopup(std::function<void()> onFail) {
    onReviveFail = std::move(onFail);
    reviveSucess = false;
    // Must be set before the countdown part: without a progress bar ClosePopup is called below,
    // and it would return early and never report the defeat.
    offerOpen_ = true;
    if (playerController) playerController->PauseGame();
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    // A countdown left from an earlier offer must not end this one.
    countdown_.Kill();
    if (progress) {
        progress->SetFillAmount(1.0f);
        engine::Ref<PopupRevive> self(this);
        // The fill runs from 1 to 0 linearly, so with 5 seconds the bar stands at 0.4 after 3.
        // SetUpdate(true) keeps it moving while the game is frozen.
        countdown_ = engine::Fill(*progress, 0.0f, reviveTime)
                         .SetEase(engine::Ease::Linear)
                         .SetUpdate(true)
                         .OnComplete([self] {
                             if (self) self->ClosePopup();
                         });
    } else {
        // Nothing to count down on: the offer ends at once, as a declined one.
        ClosePopup();
    }
}

void PopupRevive::Update() {
    // The count stands still while the player is watching (or being asked for) a video.
    if (!offerOpen_ || !countdown_.IsActive()) return;
    // Pause and Play are called only when the state differs, so the tween is not touched every
    // frame.
    const bool requestOpen = RewardGate::RequestOpen();
    if (requestOpen && countdown_.IsPlaying())
        countdown_.Pause();
    else if (!requestOpen && !countdown_.IsPlaying())
        countdown_.Play();
}

void PopupRevive::WatchRewardRevivePlayer() {
    if (!offerOpen_) return;
    engine::Ref<PopupRevive> self(this);
    RewardGate::Request(
        [self] {
            if (self) self->OnRewarded();
        },
        RewardedPositionType::Revive);
}

void PopupRevive::OnRewarded() {
    if (!offerOpen_) {
        engine::Debug::Log("PopupRevive: the reward came after the offer ended; no revive");
        return;
    }
    // Closed before the revive, so a ClosePopup from here on only hides the popup and cannot start
    // the defeat.
    offerOpen_ = false;
    countdown_.Kill();
    reviveSucess = true;
    if (playerController) {
        playerController->RevivePlayer();
        playerController->rewardedWatch += 1;
    }
    if (popup) popup->SetActive(false);
}

void PopupRevive::ClosePopup() {
    // Hiding comes before the flag check, so the popup disappears even when the offer has already
    // ended.
    if (popup) popup->SetActive(false);
    if (!offerOpen_) return;  // already ended: the defeat (if any) has been started once
    offerOpen_ = false;
    countdown_.Kill();
    if (!reviveSucess && onReviveFail) {
        // Moved out and cleared first, so the defeat callback cannot run twice.
        auto fail = std::move(onReviveFail);
        onReviveFail = nullptr;
        fail();
    }
}

bool PopupRevive::isOpen() const { return popup && popup->activeSelf(); }

// Stops the tween from driving the bar after this component is gone.
void PopupRevive::OnDestroy() { countdown_.Kill(); }
