#pragma once
// The result of a finished run (defeat; the victory popup derives from it): time survived,
// kills and gold, and the offer to multiply the gold by goldMultiple for a rewarded video.
// The decline control shows after 2 s of real time; the offer is hidden when the run
// earned no gold. Closing runs onClosePopup exactly once.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/persistence/game_level_data.h"

class PopupResult : public engine::Behaviour {
public:
    static constexpr const char* OPEN_ANIMATION = "OPEN_POPUP_RESULT";
    static constexpr float kNoThanksDelay = 2.0f;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Text> creature_kill;
    engine::Ref<engine::Text> baseLoot;
    engine::Ref<engine::Text> rewardLoot;
    engine::Ref<engine::Text> xGold;
    engine::Ref<engine::Text> timeSurvived;
    engine::Ref<engine::Button> btnNoThanks;   // bound to ClosePopup
    engine::Ref<engine::Button> btnWatchGold;  // bound to WatchRewardGold
    int goldMultiple = 3;                      // authored (game_data.json)
    float goldReward = 0;
    std::function<void()> onClosePopup;

    virtual void OpenPopup(const GameLevelData& gameLevelData);
    void WatchRewardGold();
    void ClosePopup();
    bool isOpen() const;

    void Awake() override;

protected:
    void ClosePopupTask();

private:
    engine::Routine ShowNoThanksLater();
};

class PopupResultWin : public PopupResult {
public:
    static constexpr const char* UNLOCK_ANIMATION = "PlAY_SKILL_UNLOCKED";
    static constexpr float kUnlockDelay = 0.4f;

    engine::Ref<engine::RectTransform> content;
    engine::Vector2 sizeUnlockSkill{900, 1500};
    engine::Vector2 sizeNoSkill{900, 1150};
    engine::Ref<engine::Image> SkillUnlock;
    engine::Color activeColor{0.2f, 0.4f, 0.7f, 1.0f};
    engine::Color passiveColor{0.25f, 0.55f, 0.35f, 1.0f};
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Image> iconSkill;

    void OpenPopup(const GameLevelData& gameLevelData) override;

private:
    engine::Routine ShowSkillUnlockLater();
};
