/*
 * Fills the end-of-run popup, offers the rewarded gold and hands control back through
 * onClosePopup. OpenPopup stores the run's gold in goldReward, which the later reward callback
 * reads again, so it must stay unchanged while the popup is open. Declining and a granted reward
 * both end in ClosePopupTask. The victory variant runs the same opening first, then adds a newly
 * unlocked skill or shrinks the content when there is none.
 */
#include "game/flow/popup_result.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/ui_gameplay_controller.h"
#include "game/persistence/resources_data_controller.h"
#include "game/services/reward_gate.h"
#include "game/skills/base_skill.h"

namespace {
// Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13.
std::string Number(float value) { return std::to_string(static_cast<long long>(std::llround(value))); }
}  // namespace

void PopupResult::Awake() {
    if (btnNoThanks) btnNoThanks->onClick.AddListener(this, &PopupResult::ClosePopup);
    if (btnWatchGold) btnWatchGold->onClick.AddListener(this, &PopupResult::WatchRewardGold);
}

void PopupResult::OpenPopup(const GameLevelData& data) {
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%d", goldMultiple);
    if (xGold) xGold->SetText(buf);
    if (creature_kill) creature_kill->SetText(std::to_string(data.creatureKilled));
    if (timeSurvived) timeSurvived->SetText(UIGameplayController::FormatRunTime(data.timePass));
    goldReward = data.goldGain;
    if (baseLoot) baseLoot->SetText(Number(goldReward));
    // The total after the video, not the bonus: 120 gold with a multiple of 3 shows 360.
    if (rewardLoot) rewardLoot->SetText(Number(goldReward * static_cast<float>(goldMultiple)));
    // Nothing to multiply: no ticket or video is spent for nothing.
    if (btnWatchGold) btnWatchGold->gameObject()->SetActive(std::llround(goldReward) > 0);
    // Hidden again on each opening, since an earlier one may have left it visible.
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    StartCoroutine(ShowNoThanksLater());
}

engine::Routine PopupResult::ShowNoThanksLater() {
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    // The popup can be closed during the wait, so its state is checked again.
    if (isOpen() && btnNoThanks) btnNoThanks->gameObject()->SetActive(true);
}

void PopupResult::WatchRewardGold() {
    // Same rounding as the button's visibility: 0.4 gold counts as nothing, 0.5 as one.
    if (!isOpen() || std::llround(goldReward) <= 0) return;
    engine::Ref<PopupResult> self(this);
    RewardGate::Request(
        [self] {
            // The popup may have been closed while the video played: the bonus went with it.
            if (!self || !self->isOpen()) return;
            // Adds only the part above the run's own gold: 120 with a multiple of 3 adds 240,
            // which together with the 120 makes the 360 on display.
            ResourcesDataController::AddResources(ResourcesType::GOLD,
                                                  self->goldReward * static_cast<float>(self->goldMultiple - 1));
            self->ClosePopupTask();
        },
        RewardedPositionType::GetCoins);
}

void PopupResult::ClosePopup() { ClosePopupTask(); }

void PopupResult::ClosePopupTask() {
    // The action is taken out and cleared before it runs, so a second close, even one made from
    // inside it, finds nothing to call. The popup is still active while it runs.
    auto close = std::move(onClosePopup);
    onClosePopup = nullptr;
    if (close) close();
    if (popup) popup->SetActive(false);
}

bool PopupResult::isOpen() const { return popup && popup->activeSelf(); }

// ---- victory -------------------------------------------------------------------

void PopupResultWin::OpenPopup(const GameLevelData& data) {
    PopupResult::OpenPopup(data);
    GameDataController* gd = GameDataController::Instance();
    BaseSkill* skill = gd ? gd->GetNewSkillUnlock().get() : nullptr;
    // Hidden until the delayed reveal, and left hidden when no skill was unlocked.
    if (SkillUnlock) SkillUnlock->gameObject()->SetActive(false);
    if (!skill) {
        if (content) content->sizeDelta = sizeNoSkill;
        return;
    }
    if (content) content->sizeDelta = sizeUnlockSkill;
    if (SkillUnlock) SkillUnlock->color = skill->IsActiveSkill() ? activeColor : passiveColor;
    if (skillName) skillName->SetText(skill->skillName);
    if (iconSkill) iconSkill->sprite = skill->iconSkill;
    StartCoroutine(ShowSkillUnlockLater());
}

engine::Routine PopupResultWin::ShowSkillUnlockLater() {
    co_await engine::WaitForSecondsRealtime{kUnlockDelay};
    if (!isOpen() || !SkillUnlock) co_return;
    SkillUnlock->gameObject()->SetActive(true);
    engine::Tweens::Restart(UNLOCK_ANIMATION);
}
