// What the hero's skill set tells its views: the HUD slot each new skill fills, the
// slots and the choice emptied by a reset, and the stand-alone rewarded offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/choice/level_up_data.h"
#include "tests/game/choice/choice_run_support.h"

namespace {

// Records what it was told, as "active 7", "passive 11", "reset".
class RecordingSlot : public SkillSlotView {
public:
    std::vector<std::string> calls;
    void ResetData() override { calls.push_back("reset"); }
    void AddSkillData(ActiveSkill* s) override { Add("active ", s->id); }
    void AddSkillData(PassiveSkill* s) override { Add("passive ", s->id); }
    void SetCooldown(float) override {}

private:
    // The kind carries its own trailing space, so "active " and 7 join to "active 7".
    void Add(const char* kind, int id) {
        std::string call = kind;
        call.append(std::to_string(id));
        calls.push_back(call);
    }
};

// Swaps the hero's eight slots for recorders, so the tests read exactly which calls each slot got
// and in what order.
class SkillSetViews : public ChoiceRun {
protected:
    void SetUp() override {
        ChoiceRun::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the loop would go on with a run that was not built.
        if (HasFatalFailure()) return;
        for (std::size_t i = 0; i < 4; ++i) {
            active.push_back(engine::CreateGameObject("ActiveSlot")->AddComponent<RecordingSlot>());
            passive.push_back(engine::CreateGameObject("PassiveSlot")->AddComponent<RecordingSlot>());
            skills()->activeSkillSlots[i] = active[i];
            skills()->passiveSkillSlots[i] = passive[i];
        }
    }
    // Index i here is slot i of the skill set. The pointers do not own the recorders, which belong
    // to their game objects.
    std::vector<RecordingSlot*> active, passive;
};

TEST_F(SkillSetViews, EachNewSkillFillsTheNextSlotOfItsKindAndAResetEmptiesThemAll) {
    Active(7);
    Active(8);
    Passive(11);
    // With the passive between the two actives, 8 must still land in active slot 1, so each kind
    // counts its own slots.
    skills()->AddSkill(7);
    skills()->AddSkill(11);
    skills()->AddSkill(8);
    skills()->AddSkill(7);  // a level, not a new slot
    EXPECT_EQ(active[0]->calls, (std::vector<std::string>{"active 7"}));
    EXPECT_EQ(active[1]->calls, (std::vector<std::string>{"active 8"}));
    EXPECT_TRUE(active[2]->calls.empty());
    EXPECT_EQ(passive[0]->calls, (std::vector<std::string>{"passive 11"}));
    skills()->ResetSkill();
    // Slots that no skill filled are checked too, so a reset has to reach all eight.
    for (RecordingSlot* slot : active) EXPECT_EQ(slot->calls.back(), "reset");
    for (RecordingSlot* slot : passive) EXPECT_EQ(slot->calls.back(), "reset");
}

TEST_F(SkillSetViews, WithoutAChoicePopupOneErrorLineIsLoggedAndTheFirstOptionIsTaken) {
    Active(1);
    skills()->popupChooseSkill = nullptr;
    engine::LogCapture log;
    skills()->OnLevelUpChooseSkill();
    // The two counts together say that the single error is the one about the popup.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no choice popup"), 1u);
    EXPECT_TRUE(skills()->CheckPlayerHasSkill(1));
    EXPECT_FALSE(pc()->isFrozen());
}

TEST_F(SkillSetViews, TheStandAloneOfferShowsItsSkipControlAfterThreeRealSecondsWithoutPausing) {
    Active(1);
    skills()->AddSkill(1);
    reward->playerController = pc();
    engine::LogCapture log;
    reward->OpenPopup(skills()->FindPlayerSkill(1));
    ASSERT_TRUE(reward->isOpen());
    EXPECT_FALSE(pc()->isFrozen()) << "it does not pause the game itself";
    // The card shows 2 while the level read after the reward is 1: stored levels count from zero.
    EXPECT_EQ(reward->skillSlot->skillLevel->text(), "等级.2");
    // 2.9 s and then 3.1 s in all lie on either side of the three-second wait.
    RealSeconds(2.9);
    EXPECT_FALSE(ShownNow(reward->btnNoThanks));
    RealSeconds(0.2);
    EXPECT_TRUE(ShownNow(reward->btnNoThanks));
    EXPECT_TRUE(log.Contains("ShowSkipButton Done"));
    // The count is compared with its value before the offer is taken, so earlier watches do not
    // matter.
    const int watched = pc()->rewardedWatch;
    reward->WatchRewardSkill();
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::GetRewardedSkill);
    gate.Finish(true);
    EXPECT_EQ(Level(1), 1);
    EXPECT_EQ(pc()->rewardedWatch, watched + 1);
    EXPECT_FALSE(reward->isOpen());
}

TEST_F(SkillSetViews, TheStandAloneOfferOpensNothingForASkillAtItsLastLevel) {
    Active(1, 2);
    PickTo(1, 1);
    // Without this, a popup that stays closed could have another cause than the last level.
    ASSERT_TRUE(skills()->FindPlayerSkill(1)->IsMax());
    reward->OpenPopup(skills()->FindPlayerSkill(1));
    EXPECT_FALSE(reward->isOpen());
}

TEST_F(SkillSetViews, ThePopupsTakeTheAuthoredCountAndGoldSums) {
    const LevelUpData* numbers = pc()->levelUpData;
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(choose->CountForRewardSkill, numbers->countForRewardSkill);
    EXPECT_EQ(choose->slotAddGold->amoutGold, numbers->amoutGold);
    EXPECT_EQ(chest->goldAmount, numbers->chestGoldAmount);
}

}  // namespace
