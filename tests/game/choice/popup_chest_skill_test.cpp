// The chest in a run: the first upgrade granted on opening, the rest for a video, gold
// when nothing can rise, the skip control on real time, and no chest for a hero who
// died or a run that is over.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/popup_revive.h"
#include "tests/game/choice/choice_run_support.h"

namespace {

using Chest = ChoiceRun;

// Card levels are counted from 1 and Level() from 0, so a fireball at 0 goes to 1 on opening and
// its card reads 2. The second fireball card starts from there and reads 3, while the aura, still
// at 0, promises 2.
TEST_F(Chest, OfTwoFireballsAndAnAuraGrantsOneFireballAtOnceAndTheRestForAVideo) {
    Active(1);  // the fireball
    Active(2);  // the aura
    // Active() only makes the template; the hero holds the skill after AddSkill, at level 0.
    // Level() gives -1 for a skill not held, so the zeros checked below also prove that the hero
    // has it.
    skills()->AddSkill(1);
    skills()->AddSkill(2);
    BaseSkill* fireball = skills()->FindPlayerSkill(1);
    BaseSkill* aura = skills()->FindPlayerSkill(2);
    chest->OpenPopup({fireball, fireball, aura});
    ASSERT_TRUE(chest->isOpen());
    EXPECT_TRUE(pc()->isFrozen());
    EXPECT_EQ(Level(1), 1) << "the first card is granted on opening";
    EXPECT_EQ(Level(2), 0);
    EXPECT_EQ(ShownCards(chest->skillSlots), (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(chest->skillSlots[0]->skillLevel->text(), "等级.2");
    EXPECT_EQ(chest->skillSlots[1]->skillLevel->text(), "等级.3") << "the second fireball rises after the first";
    EXPECT_EQ(chest->skillSlots[2]->skillLevel->text(), "等级.2");
    EXPECT_TRUE(ShownNow(chest->btnWatch));
    // Read after opening, so the rise by one at the end belongs to the video and not to the free
    // first card.
    const int watched = pc()->rewardedWatch;

    // This only puts the request to the gate. The remaining cards are granted when Finish(true)
    // reports the video as watched.
    chest->WatchRewardSkill();
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::GetChestSkills);
    gate.Finish(true);
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(Level(2), 1);
    EXPECT_EQ(pc()->rewardedWatch, watched + 1);
    EXPECT_FALSE(chest->isOpen());
    EXPECT_TRUE(pc()->CanUnPause);
}

TEST_F(Chest, LeftWithoutAVideoKeepsOnlyTheFirstUpgradeAndItsSkipControlWaitsTwoRealSeconds) {
    Active(1);
    Active(2);
    skills()->AddSkill(1);
    skills()->AddSkill(2);
    // The aura is listed first here, so the free upgrade has to follow the order of the list and
    // not the order of the ids: skill 2 ends on 1 and skill 1 stays on 0.
    chest->OpenPopup({skills()->FindPlayerSkill(2), skills()->FindPlayerSkill(1)});
    // With game time stopped, a wait counted in game seconds would never end. The 95 frames of 1.9
    // s and the 10 of 0.2 s bracket the 2 s mark.
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(ShownNow(chest->btnNoThanks));
    RealSeconds(1.9);
    EXPECT_FALSE(ShownNow(chest->btnNoThanks)) << "no leaving before 2 s without a video";
    RealSeconds(0.2);
    ASSERT_TRUE(ShownNow(chest->btnNoThanks));
    ASSERT_TRUE(input.Click(*chest->btnNoThanks));
    Frames(1);
    EXPECT_FALSE(chest->isOpen());
    EXPECT_EQ(Level(2), 1);
    EXPECT_EQ(Level(1), 0);
    EXPECT_EQ(gate.requests, 0);
    EXPECT_TRUE(pc()->CanUnPause);
}

TEST_F(Chest, OfOneCardGrantsItAtOnceAndHidesTheWatchControl) {
    Active(1);
    skills()->AddSkill(1);
    chest->OpenPopup({skills()->FindPlayerSkill(1)});
    EXPECT_EQ(ShownCards(chest->skillSlots), (std::vector<int>{1}));
    EXPECT_EQ(Level(1), 1);
    EXPECT_FALSE(ShownNow(chest->btnWatch)) << "a video would buy nothing";
    RealSeconds(2.1);
    EXPECT_TRUE(ShownNow(chest->btnNoThanks));
}

// The multiplier must be 1 for the plain sums to hold: 100 on opening, then 200 for the video, 300
// in all over the gold held before.
TEST_F(Chest, WithNothingToUpgradePaysGoldOnOpeningAndTwiceThatForTheVideo) {
    ASSERT_EQ(chest->goldAmount, 100.0f) << "the authored sum";
    ASSERT_EQ(pc()->GetGoldMulti(), 1.0f);
    const float before = pc()->collectedGold;
    chest->OpenPopup({});
    EXPECT_TRUE(chest->hasFullSkill);
    EXPECT_FLOAT_EQ(pc()->collectedGold - before, 100.0f);
    // One index runs through the slots, level texts, icons and backgrounds, so these lists must
    // stay parallel. An empty list of skills still fills all the slots, each with a gold card.
    for (std::size_t i = 0; i < chest->skillSlots.size(); ++i) {
        EXPECT_TRUE(chest->skillSlots[i]->gameObject()->activeSelf());
        EXPECT_TRUE(chest->textLvSkills[i]->gameObject()->activeSelf());
        EXPECT_EQ(chest->textLvSkills[i]->text(), "+100 Gold");
        EXPECT_EQ(chest->iconSkills[i]->sprite, chest->goldIcon);
        EXPECT_TRUE(chest->bgSkills[i]->color == chest->passiveColor);
    }
    EXPECT_TRUE(ShownNow(chest->btnWatch));
    chest->WatchRewardSkill();
    gate.Finish(true);
    EXPECT_FLOAT_EQ(pc()->collectedGold - before, 300.0f);
    EXPECT_FALSE(chest->isOpen());
}

TEST_F(Chest, AFailedVideoLeavesThePopupOpenAndGrantsNothingMore) {
    Active(1);
    skills()->AddSkill(1);
    BaseSkill* s = skills()->FindPlayerSkill(1);
    // Two cards of one skill leave the video something to give: success would bring level 2, so
    // staying on 1 shows that the failure granted nothing.
    chest->OpenPopup({s, s});
    chest->WatchRewardSkill();
    gate.Finish(false);
    EXPECT_TRUE(chest->isOpen());
    EXPECT_EQ(Level(1), 1);
}

// A way to end the run. The plain function pointer accepts lambdas without captures, so each case
// gets its controller as the argument.
struct EndCase {
    const char* name;
    void (*end)(PlayerController&);
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

const EndCase kEnds[] = {
    {"TheHeroDied",
     [](PlayerController& p) {
         // Without this the death could lead to a revive offer instead of ending the run, which
         // the test requires to be over.
         p.canRevivePlayer = false;
         p.TakeDamage(p.GetMaxHP() * 10, true);
     }},
    {"TheRunWasWon", [](PlayerController& p) { p.WinGame(); }},
};

class ChestAfterTheEnd : public ChoiceRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ChestAfterTheEnd, OpensNothingAndGrantsNothing) {
    Active(1);
    skills()->AddSkill(1);
    GetParam().end(*pc());
    ASSERT_FALSE(pc()->isRunOn());
    // Gold is compared as well, since a chest can pay out in gold without raising a skill.
    const float gold = pc()->collectedGold;
    pc()->OpenChestSkill();
    EXPECT_FALSE(chest->isOpen());
    EXPECT_EQ(Level(1), 0);
    EXPECT_EQ(pc()->collectedGold, gold);
    EXPECT_FALSE(pc()->popupQueue().busy()) << "the chest declined its turn";
}

INSTANTIATE_TEST_SUITE_P(Ends, ChestAfterTheEnd, ::testing::ValuesIn(kEnds),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

// Skill 1 is not yet held when the chest is queued, so a draw made at that point could not name
// it. The pick adds it at level 0 and the chest lifts it to 1, the last of its two levels, hence a
// single card.
TEST_F(Chest, QueuedBehindALevelUpOpensAfterItWithItsDrawMadeThenAndTheUnfreezeWaitsForBoth) {
    Active(1, 2);  // one level to give after the pick that adds it
    skills()->OnLevelUpChooseSkill();
    skills()->OpenChestSkill();
    ASSERT_TRUE(choose->choosing());
    EXPECT_FALSE(chest->isOpen()) << "one popup at a time";
    // The choice already on screen is not counted as waiting.
    EXPECT_EQ(pc()->popupQueue().waiting(), 1u);
    ASSERT_TRUE(input.Click(*choose->skillSlots[0]->button));
    Frames(1);
    EXPECT_FALSE(choose->isOpen());
    ASSERT_TRUE(chest->isOpen()) << "the chest's turn comes when the choice closes";
    EXPECT_EQ(ShownCards(chest->skillSlots), (std::vector<int>{1})) << "drawn from what the hero owns by then";
    EXPECT_EQ(Level(1), 1);
    EXPECT_TRUE(pc()->isFrozen());
    EXPECT_FALSE(pc()->CanUnPause) << "the unfreeze is not armed while the chest is open";
    RealSeconds(2.1);
    ASSERT_TRUE(input.Click(*chest->btnNoThanks));
    Frames(1);
    EXPECT_FALSE(pc()->popupQueue().busy());
    EXPECT_TRUE(pc()->CanUnPause);
}

TEST_F(Chest, QueuedBehindALevelUpDeclinesWhenTheHeroDiesBeforeItsTurn) {
    Active(1);
    skills()->AddSkill(1);
    skills()->OnLevelUpChooseSkill();
    skills()->OpenChestSkill();
    // Ruling out a revive keeps its popup from joining the queue, so the chest is next in turn
    // once the choice closes.
    pc()->canRevivePlayer = false;
    pc()->TakeDamage(pc()->GetMaxHP() * 10, true);
    choose->SelectSkillUpgade(0);
    EXPECT_FALSE(chest->isOpen());
    EXPECT_FALSE(pc()->popupQueue().busy());
}

}  // namespace

namespace {

// A death in the frame of a level-up: the revive offer waits for the choice, and the game
// resumes only once the hero is back.
TEST_F(ChoiceRun, AReviveThatFallsDueDuringAChoiceOpensWhenItClosesAndTheUnfreezeWaitsForIt) {
    Active(1);
    PopupRevive* revive = pc()->popupRevive.get();
    ASSERT_NE(revive, nullptr);
    gate.canPay = true;
    skills()->OnLevelUpChooseSkill();
    // Reviving is left allowed here, unlike in the chest tests that kill the hero, so this death
    // queues the revive popup behind the open choice.
    pc()->TakeDamage(pc()->GetMaxHP() * 10, true);
    ASSERT_TRUE(choose->choosing());
    EXPECT_FALSE(revive->isOpen()) << "one popup at a time";
    ASSERT_TRUE(input.Click(*choose->skillSlots[0]->button));
    Frames(1);
    ASSERT_TRUE(revive->isOpen()) << "the revive's turn comes when the choice closes";
    EXPECT_FALSE(pc()->CanUnPause);
    ASSERT_TRUE(input.Click(*revive->btnRevive));
    Frames(1);  // the press lands at the next frame's start
    ASSERT_TRUE(gate.open()) << "the revive asks the gate";
    gate.Finish(true);
    Frames(5);
    EXPECT_TRUE(pc()->isPlayerAlive());
    EXPECT_FALSE(pc()->popupQueue().busy());
    EXPECT_TRUE(pc()->CanUnPause);
}

}  // namespace
