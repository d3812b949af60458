#pragma once
// A picked-up chest: up to three upgrades of owned skills, the first granted at once (and
// marked so) and the others for a rewarded video; gold when nothing can rise, tripled by the
// video. A skill drawn twice rises twice: its second card shows the level after the first's.
// The game stands still while it is open; it opens and closes through the popup queue.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/choice/skill_slot_item.h"
#include "game/skills/skill_views.h"

class HeroRun;
class PlayerSkills;

class PopupChestSkill : public ChestChoiceView {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_SKILL_CHEST";
    static constexpr float kNoThanksDelay = 2.0f;  // real time: the game is frozen

    engine::Ref<engine::GameObject> popup;
    std::vector<engine::Ref<SkillSlotItem>> skillSlots;
    engine::Ref<engine::Button> btnWatch;     // hidden when only one card is shown
    engine::Ref<engine::Button> btnNoThanks;
    engine::Color activeColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveColor{0.25f, 0.55f, 0.35f, 1.0f};
    float goldAmount = 100;     // authored
    std::string goldIcon = "icon_gold";
    std::vector<engine::Ref<engine::Image>> bgSkills;
    std::vector<engine::Ref<engine::Image>> iconSkills;
    std::vector<engine::Ref<engine::Text>> textLvSkills;
    // One badge per card reading kGrantedText, shown on the card granted at opening.
    std::vector<engine::Ref<engine::GameObject>> grantedMarks;
    static constexpr const char* kGrantedText = "已领取";
    bool hasFullSkill = false;
    engine::Ref<HeroRun> playerController;

    void OpenPopup(const std::vector<BaseSkill*>& rewardSkills) override;
    void WatchRewardSkill();
    void ClosePopup();

    bool isOpen() const;
    // The cards shown by the last opening.
    int shownCards() const { return shownCards_; }

    void Awake() override;

private:
    engine::Routine ShowSkipButton();
    void Close();
    bool HeroCanTake() const;
    void MarkGranted(std::size_t card);
    PlayerSkills* Skills() const;  // the cards' skill set
    int shownCards_ = 0;
};
