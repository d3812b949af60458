#pragma once
// A stand-alone offer of one skill for a rewarded video. Nothing in the game opens it;
// it keeps the offer's contract for a screen that may want it.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/choice/skill_slot_item.h"

class HeroRun;

class PopupRewardChooseSkill : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_SKILL_VIDEO_REWARD";
    static constexpr float kNoThanksDelay = 3.0f;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<SkillSlotItem> skillSlot;
    engine::Color activeColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveColor{0.25f, 0.55f, 0.35f, 1.0f};
    engine::Ref<engine::Image> bgSkill;
    engine::Ref<engine::Button> btnWatch;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Ref<HeroRun> playerController;

    void OpenPopup(BaseSkill* rewardSkill);
    void WatchRewardSkill();
    void ClosePopup();

    bool isOpen() const;
    void Awake() override;

private:
    engine::Routine ShowSkipButton();
    void Close();
};
