#pragma once
// A real run with hand-made skill templates (as the skill tests have) and the scene's
// choice popups in place, with a reward gate the test plays by hand.
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/choice/popup_chest_skill.h"
#include "game/choice/popup_choose_skill.h"
#include "game/choice/popup_reward_choose_skill.h"
#include "tests/game/flow/fake_reward_gate.h"
#include "tests/game/skills/skill_test_support.h"

class ChoiceRun : public SkillRun {
protected:
    void SetUp() override {
        SkillRun::SetUp();
        if (HasFatalFailure()) return;
        choose = engine::FindObjectOfType<PopupChooseSkill>(true);
        chest = engine::FindObjectOfType<PopupChestSkill>(true);
        reward = engine::FindObjectOfType<PopupRewardChooseSkill>(true);
        ASSERT_TRUE(choose && chest && reward) << "the gameplay scene must build the three choice popups";
        skills()->popupChooseSkill = choose;
        skills()->popupChestSkill = chest;
        ASSERT_FALSE(pc()->isFrozen());
    }

    // Real seconds pass while game time may stand still.
    void RealSeconds(double s) { Frames(static_cast<int>(std::lround(s * 50.0))); }

    // One choice: opens the level-up, takes the card (4: the gold card), and says whether
    // the offer followed; an offer is declined once its skip control shows.
    bool Choose(int card) {
        skills()->OnLevelUpChooseSkill();
        EXPECT_TRUE(choose->choosing());
        choose->SelectSkillUpgade(card);
        const bool offered = choose->offerOpen();
        if (offered) {
            RealSeconds(2.1);
            choose->ClosePopupRewardChoosedSkill();
        }
        EXPECT_FALSE(choose->isOpen());
        return offered;
    }

    // The shown cards' ids, in screen order.
    std::vector<int> ShownCards(const std::vector<engine::Ref<SkillSlotItem>>& cards) {
        std::vector<int> ids;
        for (const auto& c : cards)
            if (c->gameObject()->activeSelf()) ids.push_back(c->idSkill);
        return ids;
    }
    int Level(int id) {
        BaseSkill* s = skills()->FindPlayerSkill(id);
        return s ? s->level : -1;
    }
    bool ShownNow(const engine::Ref<engine::Button>& b) { return b && b->gameObject()->activeInHierarchy(); }

    FakeRewardGate gate;
    PopupChooseSkill* choose = nullptr;
    PopupChestSkill* chest = nullptr;
    PopupRewardChooseSkill* reward = nullptr;
};
