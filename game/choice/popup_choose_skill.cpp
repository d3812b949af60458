/*
 * Runs a level-up choice from the moment its cards open until the run may move again. OpenPopup
 * fills the cards and pauses, a tap goes through SelectSkillUpgade to ClosePopup, and ClosePopup
 * either releases the run or swaps the cards for a rewarded offer inside the same backdrop. Which
 * panels are active is the popup's only record of its stage, so the guards read choosing() and
 * offerOpen() and the order of hiding and showing matters. The choice counter and the
 * pending-offer flag outlive a single opening; ResetUI clears them.
 */
#include "game/choice/popup_choose_skill.h"

#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/core/hero_run.h"
#include "game/services/reward_gate.h"
#include "game/skills/player_skills.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void PopupChooseSkill::Awake() {
    for (std::size_t i = 0; i < skillSlots.size(); ++i) {
        // The id is the position in skillSlots, so an empty slot is passed over without shifting
        // the ids of the cards after it.
        if (!skillSlots[i] || !skillSlots[i]->button) continue;
        const int id = static_cast<int>(i);
        engine::Ref<PopupChooseSkill> self(this);
        skillSlots[i]->button->onClick.AddListener([self, id] {
            if (self) self->SelectSkillUpgade(id);
        });
    }
    if (slotAddGold && slotAddGold->button) {
        engine::Ref<PopupChooseSkill> self(this);
        slotAddGold->button->onClick.AddListener([self] {
            if (self) self->SelectSkillUpgade(kGoldCardId);
        });
    }
    if (btnWatch) btnWatch->onClick.AddListener(this, &PopupChooseSkill::WatchRewardSkill);
    if (btnNoThanks) btnNoThanks->onClick.AddListener(this, &PopupChooseSkill::ClosePopupRewardChoosedSkill);
}

void PopupChooseSkill::OpenPopup(const std::vector<BaseSkill*>& list) {
    Show(popup, true);
    Show(popupChooseSkill, true);
    Show(popupRewardChooseSkill, false);
    engine::Tweens::Restart(OPEN_ANIMATION);
    if (playerController) playerController->PauseGame();
    // Copies the pointers, not the skills, so the skills must stay alive until the pick is made.
    skillList = list;
    upgradedSkill = nullptr;
    for (std::size_t i = 0; i < skillSlots.size(); ++i) {
        SkillSlotItem* card = skillSlots[i].get();
        if (!card) continue;
        // A null entry hides its card, just as a short list hides the cards past its end.
        const bool shown = i < skillList.size() && skillList[i];
        card->gameObject()->SetActive(shown);
        if (shown) card->InitData(skillList[i]);
    }
    if (slotAddGold) slotAddGold->gameObject()->SetActive(skillList.empty());
}

void PopupChooseSkill::SelectSkillUpgade(int id) {
    if (!choosing()) return;  // a second tap in the same frame, or a stale binding
    // Tested before the index, so id 4 means gold and skill cards must keep to indices 0 to 3.
    if (id == kGoldCardId) {
        if (slotAddGold) slotAddGold->SelectSkill();
        upgradedSkill = nullptr;
    } else {
        const bool onCard = id >= 0 && static_cast<std::size_t>(id) < skillList.size() &&
                            static_cast<std::size_t>(id) < skillSlots.size() && skillList[id] && skillSlots[id] &&
                            skillSlots[id]->gameObject()->activeSelf();
        // Leaves the cards open and the choice uncounted, so the player can still pick.
        if (!onCard) {
            engine::Debug::LogWarning("PopupChooseSkill.SelectSkillUpgade: card " + std::to_string(id) +
                                      " is not shown; ignored");
            return;
        }
        // The skill is added before ClosePopup runs, so CanAddThisSkill and the offer's card look
        // at the skill set after this pick.
        skillSlots[id]->SelectSkill();
        upgradedSkill = skillList[id];
    }
    ClosePopup();
}

void PopupChooseSkill::ClosePopup() {
    if (!choosing()) return;
    // With CountForRewardSkill at 2 the counter goes to 1, to 2, and back to 0 on the third
    // choice, which raises the flag. A gold pick counts too.
    if (_showTime < CountForRewardSkill) {
        _showTime += 1;
    } else {
        signalRewardSkill = true;
        _showTime = 0;
    }
    PlayerSkills* skills = skillSlot && skillSlot->playerSkills ? skillSlot->playerSkills.get()
                                                                : engine::FindObjectOfType<PlayerSkills>();
    // Here the flag drops only when an offer opens. After a gold pick, or when the skill cannot be
    // added or the reward cannot be paid, it stays up and a later choice that passes this test
    // gets the offer.
    if (upgradedSkill && signalRewardSkill && skills && skills->CanAddThisSkill(upgradedSkill->id) &&
        RewardGate::CanPay(RewardedPositionType::GetRewardedSkill)) {
        Show(popupChooseSkill, false);
        OpenPopupRewardChoosedSkill(upgradedSkill);
        signalRewardSkill = false;
        return;
    }
    Show(popupChooseSkill, false);
    Show(popup, false);
    ReleaseRun();
}

void PopupChooseSkill::OpenPopupRewardChoosedSkill(BaseSkill* choosedSkill) {
    if (!choosedSkill) return;
    if (bgSkill) bgSkill->color = choosedSkill->IsActiveSkill() ? activeColor : passiveColor;
    Show(popup, true);
    Show(popupRewardChooseSkill, true);
    engine::Tweens::Restart(OFFER_ANIMATION);
    if (skillSlot) skillSlot->InitData(choosedSkill);
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    // A timer left from an earlier offer would bring the button back too early.
    StopAllCoroutines();
    StartCoroutine(ShowSkipButton());
}

engine::Routine PopupChooseSkill::ShowSkipButton() {
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(true);
    engine::Debug::Log("ShowSkipButton Done");
}

void PopupChooseSkill::WatchRewardSkill() {
    if (!offerOpen()) return;
    engine::Ref<PopupChooseSkill> self(this);
    RewardGate::Request(
        [self] {
            // A reward that lands after the offer was left buys nothing.
            if (!self || !self->offerOpen()) return;
            // The slot adds by the id that InitData stored, so no skill pointer has to last as
            // long as the video.
            if (self->skillSlot) self->skillSlot->SelectSkill();
            if (self->playerController) self->playerController->AddRewardedWatch();
            self->ClosePopupRewardChoosedSkillTask();
        },
        RewardedPositionType::GetRewardedSkill);
}

void PopupChooseSkill::ClosePopupRewardChoosedSkill() {
    if (offerOpen()) ClosePopupRewardChoosedSkillTask();
}

void PopupChooseSkill::ClosePopupRewardChoosedSkillTask() {
    if (!offerOpen()) return;
    StopAllCoroutines();
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    Show(popupRewardChooseSkill, false);
    Show(popup, false);
    ReleaseRun();
}

void PopupChooseSkill::ReleaseRun() {
    if (!playerController) return;
    playerController->popupQueue().Closed();
    playerController->CanUnPauseGame(true);
}

// Abandons whatever is open without ReleaseRun: the queue is not told and the pause is not lifted
// here. With the panels hidden, a reward still on its way finds offerOpen() false and grants
// nothing.
void PopupChooseSkill::ResetUI() {
    _showTime = 0;
    signalRewardSkill = false;
    skillList.clear();  // the owned copies they may point at are going
    upgradedSkill = nullptr;
    StopAllCoroutines();
    HideAll();
}

void PopupChooseSkill::HideAll() {
    Show(popupChooseSkill, false);
    Show(popupRewardChooseSkill, false);
    Show(popup, false);
}

bool PopupChooseSkill::isOpen() const { return choosing() || offerOpen(); }
bool PopupChooseSkill::offerOpen() const { return Shown(popup) && Shown(popupRewardChooseSkill); }
bool PopupChooseSkill::choosing() const { return Shown(popup) && Shown(popupChooseSkill); }
