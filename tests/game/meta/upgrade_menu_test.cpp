// The menu's stat upgrades in the real game: gold first, one held ticket or a watched video
// when gold is short, nothing taken at a top level, every button refreshed after any level,
// the bought bonus in the next run, and the autoplayer's buying rule.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/settings.h"
#include "game/flow/game_data_controller.h"
#include "game/meta/button_upgrade_stat_menu.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/services/ads_controller.h"
#include "tests/support/game_fixture.h"

namespace {

using R = ResourcesDataController;

// Settings are shared by the whole process, so they are reset before and after each test;
// otherwise an ad outcome set by one test would decide the next one.
class MenuUpgrades : public GameFixture {
protected:
    MenuUpgrades() { engine::Settings::Reset(); }
    ~MenuUpgrades() override { engine::Settings::Reset(); }

    // A missing button is reported here and returned as null, so callers assert on the result
    // before they use it.
    ButtonUpgradeStatMenu* Button(CharacterStatType type) {
        for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>())
            if (b->characterStatType == type) return b;
        ADD_FAILURE() << "no upgrade button for " << CharacterStatTypeName(type);
        return nullptr;
    }
    void Tap(ButtonUpgradeStatMenu* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(input.Click(*b->button)) << "the upgrade button must be reachable";
        Frames(1);
    }
    static float Gold() { return R::GetResource(ResourcesType::GOLD); }
    static float Tickets() { return R::GetResource(ResourcesType::VIDEO_TICKET); }
    static GlobalStatData* MenuStats() { return GameDataController::Instance()->menuStatData.get(); }
    // Which of gold price, ticket icon, video icon and top-level mark the button shows.
    static std::string Shown(const ButtonUpgradeStatMenu* b) {
        if (b->maxState->activeInHierarchy()) return "max";
        if (b->coin->activeInHierarchy()) return "gold " + b->textPriceMulti->plainText();
        if (b->ticket->activeInHierarchy() && !b->video->activeInHierarchy()) return "ticket";
        if (b->video->activeInHierarchy() && !b->ticket->activeInHierarchy()) return "video";
        return "nothing";
    }
};

TEST_F(MenuUpgrades, TheMenuShowsOneButtonPerAuthoredUpgradeInTheTablesOrder) {
    Boot();
    const auto& table = session.content().menuUpgrades;
    ASSERT_EQ(engine::FindObjectsOfType<ButtonUpgradeStatMenu>().size(), table.size());
    for (const MenuUpgradeDef& def : table) {
        ButtonUpgradeStatMenu* b = Button(def.characterStatType);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->priceBaseUpgGold, def.priceBaseUpgGold);
        EXPECT_EQ(b->textLvMulti->plainText(), "等级.0");
        EXPECT_EQ(b->textMultiAmout->plainText(), "+0%");
        EXPECT_EQ(Shown(b), "video") << "a fresh install has no gold and no ticket";
        EXPECT_EQ(b->mainMenuStatData.get(), MenuStats());
    }
}

// The three levels cost 100 + 150 + 200 = 450 gold and add 5 % each, so the text and the stat both
// stand at 15 %. The stat is the whole bonus for the level reached, not the last step.
TEST_F(MenuUpgrades, GoldBuysALevelAtTheNextPriceAndTheBonusIsWrittenWhole) {
    Boot();
    R::SetResource(ResourcesType::GOLD, 1000);
    ButtonUpgradeStatMenu* damage = Button(CharacterStatType::DAMAGE_MULTI);
    ASSERT_NE(damage, nullptr);
    for (int price : {100, 150, 200}) {
        EXPECT_EQ(Shown(damage), "gold " + std::to_string(price));
        const float before = Gold();
        Tap(damage);
        EXPECT_FLOAT_EQ(Gold(), before - static_cast<float>(price));
    }
    EXPECT_EQ(damage->LevelGoldMulti(), 3);
    EXPECT_EQ(damage->textLvMulti->plainText(), "等级.3");
    EXPECT_EQ(damage->textMultiAmout->plainText(), "+15%");
    EXPECT_NEAR(MenuStats()->GetGlobalStat(CharacterStatType::DAMAGE_MULTI, false), 0.15f, 1e-6f);
    // The default of -1 cannot be mistaken for a level, so a key that was never written would show
    // up as such.
    EXPECT_EQ(SDKPlayerPrefs::GetInt("MainMenu_LevelMulti_DAMAGE_MULTI", -1), 3);
}

// The first damage level costs 100, so 99 gold is the largest amount that does not cover it.
TEST_F(MenuUpgrades, WithGoldOneShortAHeldTicketPaysAndNoGoldIsTaken) {
    Boot();
    R::SetResource(ResourcesType::GOLD, 99);
    R::SetResource(ResourcesType::VIDEO_TICKET, 1);
    ButtonUpgradeStatMenu* damage = Button(CharacterStatType::DAMAGE_MULTI);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(Shown(damage), "ticket");
    // availablePurchase speaks of gold alone: it is false here although the held ticket can pay
    // for the level.
    EXPECT_FALSE(damage->availablePurchase);
    EXPECT_EQ(damage->background->color, damage->shortColor);
    Tap(damage);
    EXPECT_EQ(damage->LevelGoldMulti(), 1);
    EXPECT_FLOAT_EQ(Tickets(), 0);
    EXPECT_FLOAT_EQ(Gold(), 99);
    EXPECT_EQ(damage->textLvMulti->plainText(), "等级.1");
    EXPECT_EQ(damage->textMultiAmout->plainText(), "+5%");
    EXPECT_EQ(Shown(damage), "video") << "the ticket is gone and 99 gold still pays for nothing";
}

struct VideoCase {
    CharacterStatType stat;
    RewardedPositionType reason;
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << CharacterStatTypeName(c.stat); }

class MenuUpgradeVideo : public MenuUpgrades, public ::testing::WithParamInterface<VideoCase> {};

// Follows one level from the tap to the reward. The level must stay at 0 while the request is open
// and rise to 1 after the video has been watched, with the request carrying the reason that
// belongs to the stat.
TEST_P(MenuUpgradeVideo, WithNeitherGoldNorATicketAWatchedVideoPaysForTheLevelUnderTheStatsReason) {
    // The ad settings are put in place before Boot, so the ad service starts with them.
    engine::Settings::Set("ads.outcome", "complete");
    engine::Settings::Set("ads.videoSeconds", 1.0f);
    Boot();
    ButtonUpgradeStatMenu* b = Button(GetParam().stat);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetRewardPositionLog(), GetParam().reason);
    // The tap waits for a video to be available, as without one no request could end in a reward.
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); })) << "the service never had a video";
    EXPECT_EQ(Shown(b), "video");
    Tap(b);
    EXPECT_TRUE(AdsController::IsRequestOpen());
    EXPECT_EQ(AdsController::currentRewardPosition, GetParam().reason);
    EXPECT_EQ(b->LevelGoldMulti(), 0) << "nothing before the video ends";
    ASSERT_TRUE(RunUntil([&] { return b->LevelGoldMulti() == 1; }, 500)) << "the watched video pays for the level";
    EXPECT_FLOAT_EQ(Gold(), 0);
    EXPECT_NEAR(MenuStats()->GetGlobalStat(GetParam().stat, false), b->IncreaseAmount, 1e-6f);
}

// Cooldown shares its reason with gold in these cases, so two stats lead to the same value.
INSTANTIATE_TEST_SUITE_P(
    Stats, MenuUpgradeVideo,
    ::testing::Values(VideoCase{CharacterStatType::DAMAGE_MULTI, RewardedPositionType::UpgradeMenuAttack},
                      VideoCase{CharacterStatType::HP_MULTI, RewardedPositionType::UpgradeMenuHealth},
                      VideoCase{CharacterStatType::GOLD_MULTI, RewardedPositionType::UpgradeMenuGold},
                      VideoCase{CharacterStatType::COOLDOWN, RewardedPositionType::UpgradeMenuGold}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(CharacterStatTypeName(info.param.stat)); });

TEST_F(MenuUpgrades, ASkippedVideoGainsNothing) {
    engine::Settings::Set("ads.outcome", "skip");
    engine::Settings::Set("ads.videoSeconds", 1.0f);
    Boot();
    ButtonUpgradeStatMenu* hp = Button(CharacterStatType::HP_MULTI);
    ASSERT_NE(hp, nullptr);
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }));
    Tap(hp);
    ASSERT_TRUE(AdsController::IsRequestOpen());
    // A skipped video closes the request too, so the test waits for that and then runs ten more
    // frames to catch a level granted late.
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 500));
    Frames(10);
    EXPECT_EQ(hp->LevelGoldMulti(), 0);
    EXPECT_FLOAT_EQ(MenuStats()->GetGlobalStat(CharacterStatType::HP_MULTI, false), 0);
}

// Starts one level below the top, so the first tap buys the last level and the later ones must
// change nothing. The three ways to pay are tried in turn: plenty of gold, then a ticket with no
// gold, then a video request.
TEST_F(MenuUpgrades, AtTheTopLevelNoGoldAndNoTicketIsTakenAndTheButtonShowsItsMaxState) {
    // The saved level is written before Boot, so the button comes up at 19 without 19 purchases.
    SDKPlayerPrefs::SetInt("MainMenu_LevelMulti_SPEED_MULTI", 19);
    Boot();
    ButtonUpgradeStatMenu* speed = Button(CharacterStatType::SPEED_MULTI);
    ASSERT_NE(speed, nullptr);
    ASSERT_EQ(speed->maxLevel, 20) << "the shipped table tops speed at 20";
    R::SetResource(ResourcesType::GOLD, 10000);
    R::SetResource(ResourcesType::VIDEO_TICKET, 1);
    // Level 20 is bought from level 19, so the step is counted 19 times and not 20.
    const int lastPrice = speed->priceBaseUpgGold + speed->priceIncreaseUpgGold * 19;
    EXPECT_EQ(Shown(speed), "gold " + std::to_string(lastPrice));
    Tap(speed);
    EXPECT_EQ(speed->LevelGoldMulti(), 20);
    EXPECT_FLOAT_EQ(Gold(), 10000.0f - static_cast<float>(lastPrice));
    EXPECT_EQ(Shown(speed), "max");
    EXPECT_EQ(speed->textLvMulti->plainText(), "等级.20");
    // Twenty levels of 3 % each.
    EXPECT_EQ(speed->textMultiAmout->plainText(), "+60%");

    Tap(speed);
    EXPECT_FLOAT_EQ(Gold(), 10000.0f - static_cast<float>(lastPrice)) << "no gold for a level that cannot be had";
    // With the gold gone, the held ticket is the next thing the button could take.
    R::SetResource(ResourcesType::GOLD, 0);
    Tap(speed);
    EXPECT_FLOAT_EQ(Tickets(), 1) << "nor a ticket";
    EXPECT_FALSE(AdsController::IsRequestOpen()) << "nor a video";
    EXPECT_EQ(speed->LevelGoldMulti(), 20);
    EXPECT_NEAR(MenuStats()->GetGlobalStat(CharacterStatType::SPEED_MULTI, false), 0.6f, 1e-5f);
    EXPECT_EQ(Shown(speed), "max");
}

// One purchase changes what the other buttons can afford, so each has to update although only one
// was tapped. The amounts are picked so that the buttons split after the first tap and agree again
// after the second.
TEST_F(MenuUpgrades, EveryButtonIsRefreshedAfterAnyOneUpgrade) {
    Boot();
    // Prices at level 0: damage 100, health 100, gold 150, speed 120, experience 150, cooldown 200.
    R::SetResource(ResourcesType::GOLD, 250);
    for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>()) {
        EXPECT_TRUE(b->availablePurchase) << CharacterStatTypeName(b->characterStatType);
        EXPECT_EQ(b->background->color, b->affordableColor);
    }
    Tap(Button(CharacterStatType::DAMAGE_MULTI));  // 150 gold left
    // With 150 left, a price of exactly 150 still counts as covered, both for the second damage
    // level and for the first gold level; cooldown at 200 does not.
    EXPECT_EQ(Shown(Button(CharacterStatType::DAMAGE_MULTI)), "gold 150");
    EXPECT_EQ(Shown(Button(CharacterStatType::HP_MULTI)), "gold 100");
    EXPECT_EQ(Shown(Button(CharacterStatType::GOLD_MULTI)), "gold 150");
    EXPECT_EQ(Shown(Button(CharacterStatType::COOLDOWN)), "video");
    EXPECT_EQ(Button(CharacterStatType::COOLDOWN)->background->color, Button(CharacterStatType::COOLDOWN)->shortColor);

    Tap(Button(CharacterStatType::HP_MULTI));  // 50 gold left: nothing is affordable
    for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>()) {
        EXPECT_FALSE(b->availablePurchase) << CharacterStatTypeName(b->characterStatType);
        EXPECT_EQ(Shown(b), "video") << CharacterStatTypeName(b->characterStatType);
        EXPECT_EQ(b->background->color, b->shortColor);
    }
    // Nothing is tapped here: the change of the ticket balance alone must bring the buttons up to
    // date.
    R::AddResources(ResourcesType::VIDEO_TICKET, 1);
    for (ButtonUpgradeStatMenu* b : engine::FindObjectsOfType<ButtonUpgradeStatMenu>())
        EXPECT_EQ(Shown(b), "ticket") << CharacterStatTypeName(b->characterStatType);
}

TEST_F(MenuUpgrades, ADamageUpgradeRaisesTheNextRunsDamageMultiplier) {
    Boot();
    // Sets up the player's stats with no upgrade bought, which gives the multiplier that the one
    // after the purchases is compared with.
    pc()->InitPlayerStatData();
    const float without = pc()->GetDamageMulti();
    const float menuDefault = MenuStats()->deafaultStat.damageMulti;
    // Exactly the price of two damage levels, 100 + 150.
    R::SetResource(ResourcesType::GOLD, 250);
    Tap(Button(CharacterStatType::DAMAGE_MULTI));
    Tap(Button(CharacterStatType::DAMAGE_MULTI));
    StartRun();
    // The menu's multiplier is one factor of the player's, so the result grows by the ratio of the
    // new menu value to the default one. With a default of 1, two levels of 5 % would give 1.10
    // times the earlier value.
    EXPECT_NEAR(pc()->GetDamageMulti(), without * (menuDefault + 0.10f) / menuDefault, 1e-4f);
    EXPECT_GT(pc()->GetDamageMulti(), without);
}

// From 260 gold the first purchase leaves 160 and the second 60. After the first, damage costs 150
// and health still 100, so the choice moves to health. A tie goes to the upgrade listed first.
TEST_F(MenuUpgrades, TheAutoplayersRuleBuysTheCheapestAffordableLevelUntilNoneIsAffordable) {
    Boot();
    R::SetResource(ResourcesType::GOLD, 260);
    EXPECT_EQ(CheapestAffordableUpgrade(), Button(CharacterStatType::DAMAGE_MULTI));
    ASSERT_TRUE(BuyCheapestAffordableUpgrade());  // damage and health both cost 100: the first listed
    EXPECT_EQ(Button(CharacterStatType::DAMAGE_MULTI)->LevelGoldMulti(), 1);
    EXPECT_FLOAT_EQ(Gold(), 160);
    ASSERT_TRUE(BuyCheapestAffordableUpgrade());  // health at 100 is now the cheapest
    EXPECT_EQ(Button(CharacterStatType::HP_MULTI)->LevelGoldMulti(), 1);
    EXPECT_FLOAT_EQ(Gold(), 60);
    // Null means that nothing is affordable, and the purchase function then returns false and
    // leaves the gold at 60.
    EXPECT_EQ(CheapestAffordableUpgrade(), nullptr);
    EXPECT_FALSE(BuyCheapestAffordableUpgrade()) << "the cheapest left costs 120";
    EXPECT_FLOAT_EQ(Gold(), 60);
    EXPECT_FALSE(AdsController::IsRequestOpen()) << "the rule never asks for a video";
}

}  // namespace
