#pragma once
// The level-up choice (and a run's first one): up to three cards, or the gold card when
// nothing can be offered; every (CountForRewardSkill + 1)-th choice the skill just taken
// is offered once more, one level higher, for a rewarded video. The game stands still
// while it is open; it opens and closes through the run's popup queue.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/choice/skill_slot_add_gold.h"
#include "game/choice/skill_slot_item.h"
#include "game/skills/skill_views.h"

class HeroRun;

class PopupChooseSkill : public SkillChoiceView {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_SELECT_SKILL";
    static constexpr const char* OFFER_ANIMATION = "OPEN_POPUP_SKILL_VIDEO_REWARD";
    static constexpr float kNoThanksDelay = 2.0f;  // real time: the game is frozen
    static constexpr int kGoldCardId = 4;

    engine::Ref<engine::GameObject> popup;  // the whole popup (backdrop)
    engine::Ref<engine::GameObject> popupChooseSkill;
    std::vector<engine::Ref<SkillSlotItem>> skillSlots;
    engine::Ref<SkillSlotAddGold> slotAddGold;
    int CountForRewardSkill = 2;  // authored
    int _showTime = 0;
    bool signalRewardSkill = false;
    std::vector<BaseSkill*> skillList;
    BaseSkill* upgradedSkill = nullptr;
    engine::Ref<engine::GameObject> popupRewardChooseSkill;
    engine::Ref<SkillSlotItem> skillSlot;
    engine::Color activeColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveColor{0.25f, 0.55f, 0.35f, 1.0f};
    engine::Ref<engine::Image> bgSkill;
    engine::Ref<engine::Button> btnWatch;     // the offer's watch control
    engine::Ref<engine::Button> btnNoThanks;  // leaves the offer without a video
    engine::Ref<HeroRun> playerController;

    void OpenPopup(const std::vector<BaseSkill*>& skillList) override;
    void ResetUI() override;
    // id: the card's index in skillSlots, or kGoldCardId.
    void SelectSkillUpgade(int id);
    void WatchRewardSkill();
    void ClosePopupRewardChoosedSkill();
    void ClosePopup();
    void OpenPopupRewardChoosedSkill(BaseSkill* choosedSkill);
    void ClosePopupRewardChoosedSkillTask();

    bool isOpen() const;       // the cards or the offer are on screen
    bool offerOpen() const;    // the rewarded offer is on screen
    bool choosing() const;     // the cards are on screen

    void Awake() override;

private:
    engine::Routine ShowSkipButton();
    void HideAll();
    // The run's queue hears of the close first, so the unfreeze waits for what comes next.
    void ReleaseRun();
};
