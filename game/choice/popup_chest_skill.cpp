/*
 * Runs the chest popup from opening to close. Opening plans the cards, fills the slots, grants the
 * first card or the gold at once and pauses the game; a paid video then grants the rest, and
 * either button ends in Close, which lets the game go on. Which slots are active doubles as the
 * record of what the video still owes, so nothing else should toggle them while the popup is open.
 * hasFullSkill tells the later steps whether this opening was a gold one.
 */
#include "game/choice/popup_chest_skill.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/choice/chest_cards.h"
#include "game/choice/skill_card_text.h"
#include "game/core/hero_run.h"
#include "game/services/reward_gate.h"
#include "game/skills/base_skill.h"
#include "game/skills/player_skills.h"

namespace {

// The parallel lists may differ in length, so a slot without a matching image or label gets null
// instead of a read past the end.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

// The hero's level of a skill, or -1 before it is owned.
int OwnedLevel(const PlayerSkills* skills, int id) {
    // Using -1 for not owned keeps it apart from an owned skill at level 0, so a first grant still
    // shows as a change.
    const BaseSkill* owned = skills ? skills->FindPlayerSkill(id) : nullptr;
    return owned ? owned->level : -1;
}

}  // namespace

void PopupChestSkill::Awake() {
    if (btnWatch) btnWatch->onClick.AddListener(this, &PopupChestSkill::WatchRewardSkill);
    if (btnNoThanks) btnNoThanks->onClick.AddListener(this, &PopupChestSkill::ClosePopup);
}

// With no controller set there is nobody to rule the hero out, so the answer is yes.
bool PopupChestSkill::HeroCanTake() const {
    return !playerController || (playerController->isPlayerAlive() && playerController->isRunOn());
}

void PopupChestSkill::OpenPopup(const std::vector<BaseSkill*>& rewardSkills) {
    if (!HeroCanTake()) {
        engine::Debug::Log("PopupChestSkill: the hero is dead or the run is over; the chest gives nothing");
        return;
    }
    if (popup) popup->SetActive(true);
    engine::Tweens::Restart(OPEN_ANIMATION);
    shownCards_ = 0;
    for (const auto& mark : grantedMarks)
        if (mark) mark->SetActive(false);
    // Planned before any grant, because the plan counts levels from what the hero owns now.
    const std::vector<ChestCard> cards = PlanChestCards(rewardSkills, Skills());
    if (!cards.empty()) {
        hasFullSkill = false;
        // Every card is filled before the first grant; the levels ahead keep a repeated
        // skill's cards on the levels they will grant in turn.
        for (std::size_t i = 0; i < skillSlots.size(); ++i) {
            SkillSlotItem* card = skillSlots[i].get();
            if (!card) continue;
            // Slots beyond the cards are hidden, and cards beyond the slots are dropped. The video
            // callback later reads this same active state.
            const bool shown = i < cards.size();
            card->gameObject()->SetActive(shown);
            if (!shown) continue;
            ++shownCards_;
            card->InitData(cards[i].skill, cards[i].levelsAhead);
            if (engine::Image* bg = At(bgSkills, i)) bg->color = cards[i].skill->IsActiveSkill() ? activeColor : passiveColor;
        }
        for (const auto& label : textLvSkills)
            if (label) label->gameObject()->SetActive(false);
        if (SkillSlotItem* first = At(skillSlots, 0); first && first->gameObject()->activeSelf()) {
            PlayerSkills* skills = first->playerSkills.get();
            // The level is compared across the grant so that the mark appears only if the skill
            // really rose or was added.
            const int before = OwnedLevel(skills, first->idSkill);
            first->SelectSkill();
            if (OwnedLevel(skills, first->idSkill) != before) MarkGranted(0);
        }
    } else {
        // Every slot shows the same gold label, but the amount is paid once and only the first
        // card is marked.
        hasFullSkill = true;
        const std::string gold = GoldCardText(goldAmount);
        for (std::size_t i = 0; i < skillSlots.size(); ++i) {
            SkillSlotItem* card = skillSlots[i].get();
            if (!card) continue;
            card->gameObject()->SetActive(true);
            ++shownCards_;
            // The card's skill texts would be stale: the gold label says it all.
            if (card->skillName) card->skillName->SetText("");
            if (card->skillDescription) card->skillDescription->SetText("");
            if (card->skillLevel) card->skillLevel->SetText("");
            if (engine::Image* bg = At(bgSkills, i)) bg->color = passiveColor;
            if (engine::Image* icon = At(iconSkills, i)) icon->sprite = goldIcon;
            if (engine::Text* label = At(textLvSkills, i)) {
                label->gameObject()->SetActive(true);
                label->SetText(gold);
            }
        }
        if (playerController) {
            playerController->AddCollectedGold(goldAmount);
            MarkGranted(0);
        }
    }
    // One card is already granted: a video would buy nothing more.
    if (btnWatch) btnWatch->gameObject()->SetActive(hasFullSkill || shownCards_ > 1);
    // Hidden at each opening; ShowSkipButton brings it back after the delay.
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(false);
    // A countdown left from an earlier opening would show the skip button too soon.
    StopAllCoroutines();
    StartCoroutine(ShowSkipButton());
    if (playerController) playerController->PauseGame();
}

void PopupChestSkill::MarkGranted(std::size_t card) {
    if (engine::GameObject* mark = At(grantedMarks, card)) mark->SetActive(true);
}

// The cards hold the reference to the hero's skills, so the first card that has one answers for
// all. Null makes the plan skip its level check.
PlayerSkills* PopupChestSkill::Skills() const {
    for (const auto& card : skillSlots)
        if (card && card->playerSkills) return card->playerSkills.get();
    return nullptr;
}

engine::Routine PopupChestSkill::ShowSkipButton() {
    // Real time, because the popup pauses the game and a wait in game time could stall with it.
    co_await engine::WaitForSecondsRealtime{kNoThanksDelay};
    if (btnNoThanks) btnNoThanks->gameObject()->SetActive(true);
}

void PopupChestSkill::WatchRewardSkill() {
    if (!isOpen()) return;
    // The request may finish after the popup is destroyed, so the callback holds a Ref it can test
    // rather than a bare this.
    engine::Ref<PopupChestSkill> self(this);
    RewardGate::Request(
        [self] {
            // The player may have skipped in the meantime; the cards then belong to a closed popup
            // and must grant nothing.
            if (!self || !self->isOpen()) return;
            if (self->HeroCanTake()) {
                if (self->hasFullSkill) {
                    // Comes on top of the amount paid at opening: with goldAmount 100 the video
                    // adds 200, for 300 in all.
                    if (self->playerController) self->playerController->AddCollectedGold(self->goldAmount * 2);
                } else {
                    // Starts at 1 because card 0 was granted when the popup opened. Screen order
                    // matters: a repeated skill's cards show levels that build on one another.
                    for (std::size_t i = 1; i < self->skillSlots.size(); ++i) {
                        SkillSlotItem* card = self->skillSlots[i].get();
                        if (card && card->gameObject()->activeSelf()) card->SelectSkill();
                    }
                }
            }
            // The watch is counted even when the hero could no longer take the reward.
            if (self->playerController) self->playerController->AddRewardedWatch();
            self->Close();
        },
        RewardedPositionType::GetChestSkills);
}

void PopupChestSkill::ClosePopup() {
    // A second press on a closed popup would otherwise report another close to the queue and
    // unpause again.
    if (isOpen()) Close();
}

void PopupChestSkill::Close() {
    // Stops a pending countdown from showing the skip button after the close.
    StopAllCoroutines();
    if (popup) popup->SetActive(false);
    // The popup is hidden either way; only the queue and the pause need the controller.
    if (!playerController) return;
    playerController->popupQueue().Closed();
    playerController->CanUnPauseGame(true);
}

bool PopupChestSkill::isOpen() const { return popup && popup->activeSelf(); }
