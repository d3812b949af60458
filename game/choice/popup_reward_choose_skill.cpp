/*
 * Offers one skill against a rewarded video, with a way out that appears after a delay. OpenPopup
 * fills the card and starts the timer; the paid reward and the no-thanks button both end in Close.
 * The popup object being active is the sole sign of an open offer, and both ways out check it
 * first.
 */
#include "game/choice/popup_reward_choose_skill.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/core/hero_run.h"
#include "game/services/reward_gate.h"
#include "game/skills/base_skill.h"

void PopupRewardChooseSkill::Awake() {
    if (btnWatch) btnWatch->onClick.AddListener(this, &PopupRewardChooseSkill::WatchRewardSkill);
    if (btnNoThanks) btnNoThanks->onClick.AddListener(this, &PopupRewardChooseSkill::ClosePopup);
}

void PopupRewardChooseSkill::OpenPopup(BaseSkill* rewardSkill) {
    // A missing or fully raised skill leaves the screen as it was.
    if (!rewardSkill || rewardSkill->IsMax()) return;
    if (bgSkill) bgSkill->color = rewardSkill->IsActiveSkill() ? activeColor : passiveColor;
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    if (skillSlot) skillSlot->InitData(rewardSkill);
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    // Drops the timer of an earlier opening, which could show the button before this offer's own
    // delay is over.
    StopAllCoroutines();
    StartCoroutine(ShowSkipButton());
}

engine::Routine PopupRewardChooseSkill::ShowSkipButton() {
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(true);
    engine::Debug::Log("ShowSkipButton Done");
}

void PopupRewardChooseSkill::WatchRewardSkill() {
    if (!isOpen()) return;
    engine::Ref<PopupRewardChooseSkill> self(this);
    RewardGate::Request(
        [self] {
            // The popup may have been closed while the video ran; then nothing is granted or
            // counted.
            if (!self || !self->isOpen()) return;
            if (self->skillSlot) self->skillSlot->SelectSkill();
            if (self->playerController) self->playerController->AddRewardedWatch();
            self->Close();
        },
        RewardedPositionType::GetRewardedSkill);
}

void PopupRewardChooseSkill::ClosePopup() {
    if (isOpen()) Close();
}

void PopupRewardChooseSkill::Close() {
    // It never froze the game itself, and it does not go through the run's queue.
    if (playerController) playerController->CanUnPauseGame(true);
    StopAllCoroutines();
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    if (popup) popup->SetActive(false);
}

bool PopupRewardChooseSkill::isOpen() const { return popup && popup->activeSelf(); }
