// The level-up choice in a run: the cards a draw shows, what a pick grants, the offer of
// one more level for a video every (CountForRewardSkill + 1)-th choice, its skip control
// on real time while the game is frozen, and the run's queue and freeze around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/choice/choice_run_support.h"

namespace {

using LevelUpChoice = ChoiceRun;

// Drives the level-up choice from draw to close: OnLevelUpChooseSkill opens it, SelectSkillUpgade
// takes a card by its place on screen, and the popup then either closes or turns into the offer of
// one more level for a video. The popup keeps a running count of choices and a flag for an offer
// that is due but could not be shown, and many of the tests follow these two across several
// choices. Others check which cards are visible, which ids are refused, and how the freeze and the
// popup queue end up once the choice is done.
struct OfferCase {
    const char* name;
    std::string picks;    // per choice: 's' a skill card, 'g' the gold card, 'n' a skill with no video ready
    std::string offers;   // per choice: 'o' the offer followed, '.' it did not
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

// An offer shown late does not restart the count. In the gold row it falls due on choice 3, is
// shown on choice 4, and the next still comes on choice 6, not 7. In the last row choices 3 and 4
// have no video, so it appears on 5, and the regular one follows on 6.
const OfferCase kOfferCases[] = {
    {"EveryThirdChoice", "sssssssss", "..o..o..o"},
    {"PostponedPastAGoldPick", "ssgsss", "...o.o"},
    // The count runs on while an offer waits: the 6th choice is due again.
    {"PostponedWhileNoVideoIsReady", "ssnnsss", "....oo."},
};

class RewardedOffer : public LevelUpChoice, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RewardedOffer, FallsDueEveryThirdChoiceWithCountTwoAndWaitsUntilItCanBeShown) {
    const OfferCase& c = GetParam();
    // Thirty levels keep the skill from reaching its last one during the longest row of nine
    // picks, since a maxed skill would postpone the offer for another reason. Being the only
    // skill, it is always card 0.
    Active(1, 30);
    ASSERT_EQ(choose->CountForRewardSkill, 2) << "the authored count";
    std::string offers;
    for (char pick : c.picks) {
        // Set before each choice, because whether a video is ready decides if a due offer is shown
        // or held back.
        gate.canPay = pick != 'n';
        offers += Choose(pick == 'g' ? PopupChooseSkill::kGoldCardId : 0) ? 'o' : '.';
    }
    EXPECT_EQ(offers, c.offers);
}

INSTANTIATE_TEST_SUITE_P(Choices, RewardedOffer, ::testing::ValuesIn(kOfferCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(LevelUpChoice, AnOfferDueOnAPickThatReachesTheLastLevelWaitsForTheNextSkillThatCanRise) {
    // The picks leave it at levels 0, 1 and 2. The offer falls due on the third, but there is no
    // level left to sell.
    Active(1, 3);  // the third pick leaves it at its last level
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Choose(0)) << "choice " << i + 1;
    EXPECT_TRUE(skills()->FindPlayerSkill(1)->IsMax());
    EXPECT_TRUE(choose->signalRewardSkill) << "it stays due";
    Active(2);
    skills()->OnLevelUpChooseSkill();
    // The maxed skill drops out of the draw, so the new one is the only card and the fourth pick
    // must be about it.
    ASSERT_EQ(ShownCards(choose->skillSlots), (std::vector<int>{2}));
    choose->SelectSkillUpgade(0);
    ASSERT_TRUE(choose->offerOpen());
    EXPECT_EQ(choose->skillSlot->idSkill, 2);
    // The flag is cleared once the offer is shown, whether or not it is watched.
    EXPECT_FALSE(choose->signalRewardSkill);
}

TEST_F(LevelUpChoice, ADrawOfTwoShowsTwoCardsAndHidesTheThirdAndTheGoldCard) {
    Active(1);
    Active(2);
    skills()->OnLevelUpChooseSkill();
    ASSERT_TRUE(choose->choosing());
    EXPECT_TRUE(pc()->isFrozen());
    const std::vector<int> shown = ShownCards(choose->skillSlots);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_FALSE(choose->skillSlots[2]->gameObject()->activeSelf());
    EXPECT_FALSE(choose->slotAddGold->gameObject()->activeSelf());
    EXPECT_EQ(choose->skillSlots[0]->skillLevel->text(), "Lv.1");
}

// No skill templates are added, so the draws are empty. Three rounds are played because the third
// is where an offer would fall due with a count of two.
TEST_F(LevelUpChoice, AnEmptyDrawShowsOnlyTheGoldCardWhichPaysWithTheGoldMultiplierAndNeverLeadsToTheOffer) {
    pc()->gameplayStats.goldMulti = 1.5f;
    const float before = pc()->collectedGold;
    for (int i = 0; i < 3; ++i) {
        skills()->OnLevelUpChooseSkill();
        ASSERT_TRUE(choose->choosing());
        EXPECT_TRUE(ShownCards(choose->skillSlots).empty());
        ASSERT_TRUE(choose->slotAddGold->gameObject()->activeSelf());
        choose->SelectSkillUpgade(PopupChooseSkill::kGoldCardId);
        EXPECT_FALSE(choose->isOpen()) << "no offer follows gold, due or not";
    }
    EXPECT_FLOAT_EQ(pc()->collectedGold - before, 3 * choose->slotAddGold->amoutGold * pc()->GetGoldMulti());
}

TEST_F(LevelUpChoice, ACardIdOutsideTheShownCardsIsIgnored) {
    Active(1);
    Active(2);
    skills()->OnLevelUpChooseSkill();
    engine::LogCapture log;
    // Only cards 0 and 1 are shown. Id 2 is the hidden third slot, 3 is past the slots, and -1 and
    // 7 would index outside the list, so a missing range check would read bad memory or grant a
    // card the player never saw.
    for (int id : {2, 3, -1, 7}) {
        choose->SelectSkillUpgade(id);
        EXPECT_TRUE(choose->choosing()) << "card " << id;
    }
    // The refused ids must leave no trace: no skill granted, one warning for each, and the choice
    // still open so that a valid pick works afterwards.
    EXPECT_TRUE(skills()->allPlayerSkillLevel.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not shown; ignored"), 4u);
    choose->SelectSkillUpgade(1);
    // A card's position on screen is also its index in skillList.
    EXPECT_TRUE(skills()->CheckPlayerHasSkill(choose->skillList[1]->id));
    EXPECT_FALSE(choose->choosing());
}

TEST_F(LevelUpChoice, TheOffersSkipControlShowsAfterTwoSecondsOfRealTimeWhileTheGameIsFrozen) {
    Active(1);
    skills()->AddSkill(1);
    // Opens the choice first so that the game is frozen, then the offer is opened by hand, without
    // playing the three picks that would lead to it.
    skills()->OnLevelUpChooseSkill();
    choose->popupChooseSkill->SetActive(false);
    engine::LogCapture log;
    choose->OpenPopupRewardChoosedSkill(skills()->FindPlayerSkill(1));
    ASSERT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(ShownNow(choose->btnNoThanks));
    RealSeconds(1.9);
    EXPECT_FALSE(ShownNow(choose->btnNoThanks));
    EXPECT_FALSE(log.Contains("ShowSkipButton Done"));
    RealSeconds(0.2);
    EXPECT_TRUE(ShownNow(choose->btnNoThanks));
    // Exactly one line means the wait ran to its end once and was not started twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "ShowSkipButton Done"), 1u);
    EXPECT_EQ(engine::Time::timeScale, 0.0f) << "still frozen";
}

TEST_F(LevelUpChoice, AWatchedOfferGrantsOneMoreLevelCountsTheVideoAndArmsTheUnfreeze) {
    Active(1);
    for (int i = 0; i < 3; ++i) {
        skills()->OnLevelUpChooseSkill();
        choose->SelectSkillUpgade(0);
    }
    ASSERT_TRUE(choose->offerOpen());
    // Three picks make levels 0, 1 and 2. The card names the level the video would lead to,
    // counted from one: index 3 reads as 4.
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(choose->skillSlot->skillLevel->text(), "等级.4") << "the card shows the next upgrade";
    EXPECT_TRUE(choose->bgSkill->color == choose->activeColor);
    const int watched = pc()->rewardedWatch;

    choose->WatchRewardSkill();
    EXPECT_EQ(gate.lastPosition, RewardedPositionType::GetRewardedSkill);
    gate.Finish(false);
    EXPECT_TRUE(choose->offerOpen()) << "a failed video leaves the offer open";
    EXPECT_EQ(Level(1), 2);

    // The second request shows that a failure does not use up the offer. Only the paid one raises
    // the level from 2 to 3 and counts as a watch.
    choose->WatchRewardSkill();
    gate.Finish(true);
    EXPECT_FALSE(choose->isOpen());
    EXPECT_EQ(Level(1), 3);
    EXPECT_EQ(pc()->rewardedWatch, watched + 1);
    EXPECT_FALSE(pc()->popupQueue().busy());
    EXPECT_TRUE(pc()->CanUnPause);
}

// Five actives and one passive are available, so a draw that ignored the kind of skill could
// include id 11. The actives have ids 1 to 5, which is why the check for less than 10 is enough.
TEST_F(LevelUpChoice, TheRunsFirstChoiceOffersThreeActivesAndPausesUntilOneIsTakenAndTheNextTouch) {
    for (int id = 1; id <= 5; ++id) Active(id);
    Passive(11);
    skills()->StartSkill();
    ASSERT_TRUE(choose->choosing());
    EXPECT_TRUE(pc()->isFrozen());
    EXPECT_FALSE(pc()->CanUnPause);
    const std::vector<int> shown = ShownCards(choose->skillSlots);
    ASSERT_EQ(shown.size(), 3u);
    for (int id : shown) EXPECT_LT(id, 10) << "actives only";
    ASSERT_TRUE(input.Click(*choose->skillSlots[1]->button));
    Frames(1);
    // The middle card is clicked and compared with the id read from the screen, so a button wired
    // to the wrong slot would fail here.
    EXPECT_TRUE(skills()->CheckPlayerHasSkill(shown[1]));
    EXPECT_FALSE(choose->isOpen());
    EXPECT_TRUE(pc()->isFrozen()) << "frozen until the next touch";
    EXPECT_TRUE(pc()->CanUnPause);
}

// Two picks bring the count to where the third choice would make an offer due, and the reset comes
// while that choice is open. Both the visible popup and the count must go, or the next run would
// begin with an early offer.
TEST_F(LevelUpChoice, AResetHidesEverythingAndStartsTheOfferCountAgain) {
    Active(1);
    for (int i = 0; i < 2; ++i) {
        skills()->OnLevelUpChooseSkill();
        choose->SelectSkillUpgade(0);
    }
    skills()->OnLevelUpChooseSkill();
    ASSERT_TRUE(choose->choosing());
    skills()->ResetSkill();
    EXPECT_FALSE(choose->isOpen());
    EXPECT_EQ(choose->_showTime, 0);
    EXPECT_FALSE(choose->signalRewardSkill);
    EXPECT_TRUE(choose->skillList.empty());
}

}  // namespace
