// The "Collection" scene in the real game: opened from the menu's hero control, its hero
// view (unlocks by gold and by videos or tickets, upgrades, back and next, selection) and
// its grid, and the selection reaching the next run.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "engine/ui/button.h"
#include "game/meta/characters_collection.h"
#include "game/meta/characters_manager.h"
#include "game/meta/ui_character_in_collection.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/presentation/notify_manager.h"
#include "game/services/ads_controller.h"
#include "tests/support/game_fixture.h"

using R = ResourcesDataController;

namespace {

class Heroes : public GameFixture {
protected:
    // Settings are global, so they are cleared before the two values are set and again in the
    // destructor; otherwise one test's ads setup would reach the next. Videos complete, and last
    // one second, which leaves time to look at the state before the reward.
    Heroes() {
        engine::Settings::Reset();
        engine::Settings::Set("ads.outcome", "complete");
        engine::Settings::Set("ads.videoSeconds", 1.0f);
    }
    ~Heroes() override { engine::Settings::Reset(); }

    // Looked up on every call, because leaving and reopening the scene gives a new view and a kept
    // pointer would go stale. Inactive objects are included, so the view is still found while the
    // grid covers it.
    static CharactersManager* View() { return engine::FindObjectOfType<CharactersManager>(true); }
    static CharactersCollection* Grid() { return engine::FindObjectOfType<CharactersCollection>(true); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static std::string Notice() { return NotifyManager::Instance()->shownText(); }
    static float Gold() { return R::GetResource(ResourcesType::GOLD); }
    // Heroes are indexed by id, and the reference is to the session's live data, so a test sees
    // unlocks and levels as soon as they change.
    HeroStatData& Hero(int id) { return *session.content().heroes[static_cast<std::size_t>(id)]; }

    // Can be called again after a return to the menu, since it starts by waiting for any loading
    // to end.
    void OpenCollection() {
        ASSERT_TRUE(RunUntil([&] { return !Loading(); }));
        engine::Button* heroes = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name == "Heroes") heroes = b;
        ASSERT_NE(heroes, nullptr) << "the menu has a hero control";
        ASSERT_TRUE(input.Click(*heroes));
        // All three conditions are needed: the view exists, its popup is shown and the loading
        // screen no longer covers it, so that the taps that follow can reach its buttons.
        ASSERT_TRUE(RunUntil([] { return View() && Shown(View()->popup) && !LoadingManager::ScreenCovered(); }))
            << "the hero view never showed";
    }
    void BootIntoCollection() {
        Boot();
        OpenCollection();
    }
    // Finds the button by its object's name and clicks it through the input, so a hidden or
    // covered one fails. If several share the name, the last one found is used. The frame
    // afterwards lets the view react before the test reads it.
    void Tap(const std::string& name) {
        engine::Button* button = nullptr;
        for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name == name) button = b;
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(input.Click(*button)) << name << " cannot be reached";
        Frames(1);
    }
    // Only steps forward, so an id below the current hero fails the final check. The loop needs
    // its fatal-failure guard: a failed Tap() returns only from itself, and the id would then
    // never change.
    void ShowHero(int id) {
        while (View()->currentIDCharacter < id) ASSERT_NO_FATAL_FAILURE(Tap("BtnNext"));
        ASSERT_EQ(View()->currentIDCharacter, id);
    }
    std::string Price() { return View()->txtPriceUpgrade->plainText(); }
    std::string Caption() { return View()->txtUpgrade->plainText(); }
};

TEST_F(Heroes, AFreshInstallOpensOnTheFirstHeroWithItsPriceInRedWhileGoldIsShort) {
    BootIntoCollection();
    CharactersManager* v = View();
    EXPECT_EQ(v->currentIDCharacter, 0);
    EXPECT_EQ(v->txtName->plainText(), "Hwang");
    EXPECT_EQ(v->txtLevel->plainText(), "等级 1");
    EXPECT_EQ(Caption(), "升级");
    EXPECT_EQ(Price(), "1000");
    // Red, because a fresh install has no gold against a price of 1000.
    EXPECT_EQ(v->txtPriceUpgrade->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(v->txtSelect->plainText(), "已选");
    EXPECT_TRUE(Shown(v->arrCharacter[0])) << "the hero's model is shown";
    EXPECT_FALSE(Shown(v->arrCharacter[1]));
    // Rows: level 1 counts row 0 (5% × 1); row 1 waits for level 6.
    EXPECT_EQ(v->txtAbilityName[0]->plainText(), "Damage");
    EXPECT_EQ(v->txtAbilityValue[0]->plainText(), "5.0%");
    EXPECT_EQ(v->txtAbilityValue[1]->plainText(), "未解锁");
    EXPECT_EQ(v->txtAbilityLevelUnlock[1]->plainText(), "等级 6");
    EXPECT_EQ(v->arrImageIconAbility[0]->sprite, "skill_power");
}

TEST_F(Heroes, ACoinHeroIsRefusedWithoutEnoughGoldAndBoughtOnceThereIsEnough) {
    BootIntoCollection();
    // One coin short of the price of 2000, so the limit itself is tested.
    R::SetResource(ResourcesType::GOLD, 1999);
    ShowHero(1);
    EXPECT_EQ(Caption(), "解锁");
    EXPECT_EQ(Price(), "2000");
    EXPECT_FALSE(Shown(View()->objBtnSelect)) << "a locked hero cannot be chosen";
    Tap("BtnUpgrade");
    EXPECT_EQ(Notice(), "没有足够金币!");
    EXPECT_FLOAT_EQ(Gold(), 1999);
    EXPECT_FALSE(Hero(1).isUnlock());

    R::SetResource(ResourcesType::GOLD, 2500);
    Tap("BtnUpgrade");
    EXPECT_EQ(Notice(), "购买!");
    // 2500 - 2000 = 500, so only the price is taken.
    EXPECT_FLOAT_EQ(Gold(), 500);
    EXPECT_TRUE(Hero(1).isUnlock());
    EXPECT_TRUE(Shown(View()->objBtnSelect));
    EXPECT_EQ(View()->txtSelect->plainText(), "选择");
    // Once the hero is unlocked the same button offers its first upgrade, with the caption and
    // price changed to match.
    EXPECT_EQ(Caption(), "升级");
    EXPECT_EQ(Price(), "1000");
}

TEST_F(Heroes, AVideoHeroUnlocksOnTheThirdPaymentWhetherTicketsOrVideosPay) {
    BootIntoCollection();
    // Waited for at the start, so the ticket is seen to be used first even though a video could be
    // watched.
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); })) << "the service never had a video";
    // Set before the hero is shown, so its caption is drawn with the ticket in hand.
    R::SetResource(ResourcesType::VIDEO_TICKET, 1);
    ShowHero(2);  // three videos
    EXPECT_EQ(Caption(), "使用1张票");
    EXPECT_EQ(Price(), "0/3");
    EXPECT_TRUE(Shown(View()->imagePriceIcon[2]));

    Tap("BtnUpgrade");  // the ticket pays
    // Payment is not immediate, even with a ticket, so the test runs frames until the count moves.
    ASSERT_TRUE(RunUntil([&] { return Hero(2).adsUnlock() == 1; }, 300));
    EXPECT_EQ(Notice(), "继续尝试!");
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 0);
    EXPECT_EQ(Caption(), "看广告");
    EXPECT_EQ(Price(), "1/3");
    EXPECT_TRUE(Shown(View()->imagePriceIcon[1]));

    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 500));
    Tap("BtnUpgrade");  // a video pays
    // Only the one frame inside Tap() has passed, while the video lasts a second.
    EXPECT_EQ(Hero(2).adsUnlock(), 1) << "nothing before the gate answers";
    ASSERT_TRUE(RunUntil([&] { return Hero(2).adsUnlock() == 2; }, 500)) << "the watched video counts";
    EXPECT_FALSE(Hero(2).isUnlock());

    R::SetResource(ResourcesType::VIDEO_TICKET, 2);
    // Redraws the hero for the new balance before the tap, so the button offers the ticket.
    View()->LoadInfoCharacter();
    Tap("BtnUpgrade");  // a ticket again
    ASSERT_TRUE(RunUntil([&] { return Hero(2).adsUnlock() == 3; }, 300));
    EXPECT_TRUE(Hero(2).isUnlock());
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), 1);
    EXPECT_TRUE(Shown(View()->objBtnSelect));
    EXPECT_EQ(Caption(), "升级");
}

TEST_F(Heroes, BackAndNextStopAtTheEndsOfTheRoster) {
    BootIntoCollection();
    CharactersManager* v = View();
    EXPECT_FALSE(Shown(v->objBtnBack)) << "no back on the first hero";
    EXPECT_TRUE(Shown(v->objBtnNext));
    // Called directly because the hidden button cannot be tapped; the method has to stop at the
    // end by itself.
    v->BtnBack();
    EXPECT_EQ(v->currentIDCharacter, 0);
    // The roster has ids 0 to 9, so this takes nine taps on next.
    ShowHero(9);
    EXPECT_EQ(v->txtName->plainText(), "Daniel 09");
    EXPECT_FALSE(Shown(v->objBtnNext)) << "no next on the last hero";
    EXPECT_TRUE(Shown(v->objBtnBack));
    v->BtnNext();
    EXPECT_EQ(v->currentIDCharacter, 9);
    EXPECT_TRUE(Shown(v->arrCharacter[9]));
    Tap("BtnBack");
    EXPECT_EQ(v->currentIDCharacter, 8);
    EXPECT_TRUE(Shown(v->arrCharacter[8]));
    EXPECT_FALSE(Shown(v->arrCharacter[9])) << "one model at a time";
}

TEST_F(Heroes, AnUpgradeSpendsGoldAndTheLevelIsStoredAcrossVisits) {
    BootIntoCollection();
    R::SetResource(ResourcesType::GOLD, 5000);
    View()->LoadInfoCharacter();
    EXPECT_EQ(View()->txtPriceUpgrade->color, (engine::Color{0, 1, 0, 1}));
    Tap("BtnUpgrade");
    EXPECT_EQ(Notice(), "Upgrade Succes");
    EXPECT_FLOAT_EQ(Gold(), 4000);
    EXPECT_EQ(View()->txtLevel->plainText(), "等级 2");
    EXPECT_EQ(Price(), "1100");
    // The stored level counts from 0, so 1 in the store is level 2 on screen.
    EXPECT_EQ(SDKPlayerPrefs::GetInt("Hwang0_level", -1), 1) << "the level is in the store";

    Tap("BtnHeroes");
    ASSERT_TRUE(Shown(Grid()->popup));
    Tap("BtnClose");
    // Waits until the menu is back, so that the second visit builds the view from stored data.
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }));
    OpenCollection();
    EXPECT_EQ(View()->txtLevel->plainText(), "等级 2");
    EXPECT_EQ(Price(), "1100");
}

TEST_F(Heroes, TheLastLevelShowsMaxUpgradeAndNoGoldIsTakenPastIt) {
    // Stored before the boot, so the game starts with it: 8 is level 9 on screen, one step below
    // the top. The price grows by 100 a level, 1000 + 8 × 100 = 1800, which leaves 98,200.
    SDKPlayerPrefs::SetInt("Hwang0_level", 8);
    R::SetResource(ResourcesType::GOLD, 100000);
    BootIntoCollection();
    EXPECT_EQ(Price(), "1800");
    Tap("BtnUpgrade");
    EXPECT_FLOAT_EQ(Gold(), 98200);
    EXPECT_EQ(View()->txtLevel->plainText(), "等级 10");
    EXPECT_FALSE(View()->btnUpgrade->gameObject()->activeInHierarchy());
    ASSERT_TRUE(Shown(View()->txtMaxUpgrade));
    EXPECT_EQ(View()->txtMaxUpgrade->GetComponentInChildren<engine::Text>()->plainText(), "Max Upgrade");
    View()->BtnUpgrade();  // even if reached
    EXPECT_FLOAT_EQ(Gold(), 98200) << "no gold for a level that cannot be gained";
    EXPECT_EQ(Hero(0).HeroLevel(), 9);
    // Row 1 counts from level 6 by (level − 4): 5% × 5 at the top.
    EXPECT_EQ(View()->txtAbilityValue[1]->plainText(), "25.0%");
}

// A video hero whose stored count already reached (or passed) its maximum, with no unlock
// recorded, opens: in the view and in the grid.
class StoredVideoCount : public Heroes, public ::testing::WithParamInterface<int> {};

// Checks the grid first, then opens the hero from it, so both screens must draw the same
// conclusion from the count.
TEST_P(StoredVideoCount, AtOrPastTheMaximumTheHeroIsUnlocked) {
    SDKPlayerPrefs::SetInt("Dr.Wang2_adsprogress", GetParam());  // hero 2 needs 3
    BootIntoCollection();
    Tap("BtnHeroes");
    UICharacterInCollection* slot = Grid()->arrCharacterSlot[2].get();
    EXPECT_TRUE(slot->isUnlock);
    EXPECT_FALSE(Shown(slot->imgLock));
    EXPECT_EQ(slot->imgAvatar->color, (engine::Color{1, 1, 1, 1}));
    Tap("Slot2");
    EXPECT_FALSE(Shown(Grid()->popup));
    EXPECT_EQ(View()->currentIDCharacter, 2);
    EXPECT_TRUE(Shown(View()->objBtnSelect));
    EXPECT_TRUE(Hero(2).isUnlock());
}

// 3 meets the maximum exactly and 4 passes it; a test for equality alone would leave the second
// hero locked.
INSTANTIATE_TEST_SUITE_P(Counts, StoredVideoCount, ::testing::Values(3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Watched" + std::to_string(info.param);
                         });

TEST_F(Heroes, TheGridShowsLockedHeroesDarkAndOpensTheOneTapped) {
    BootIntoCollection();
    Tap("BtnHeroes");
    EXPECT_FALSE(Shown(View()->popup));
    UICharacterInCollection* locked = Grid()->arrCharacterSlot[1].get();
    EXPECT_FALSE(locked->isUnlock);
    EXPECT_TRUE(Shown(locked->imgLock));
    EXPECT_FALSE(locked->txtLevel->gameObject()->activeInHierarchy());
    EXPECT_EQ(locked->imgAvatar->color, (engine::Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(locked->txtName->plainText(), "Cecilia");
    // Slots are named by hero id, so this closes the grid and shows hero 6 without stepping
    // through the ones before it.
    Tap("Slot6");
    EXPECT_TRUE(Shown(View()->popup));
    EXPECT_EQ(View()->currentIDCharacter, 6);
    EXPECT_EQ(View()->txtName->plainText(), "Mindy DC");
}

TEST_F(Heroes, TheSelectedHeroIsTheOneTheNextRunPlays) {
    // Exactly the price of hero 1, so having just enough is accepted.
    R::SetResource(ResourcesType::GOLD, 2000);
    BootIntoCollection();
    ShowHero(1);
    Tap("BtnUpgrade");
    ASSERT_TRUE(Hero(1).isUnlock());
    Tap("BtnSelect");
    EXPECT_EQ(View()->txtSelect->plainText(), "已选");
    EXPECT_EQ(SDKPlayerPrefs::GetInt(CharactersManager::kSelectedHeroKey, -1), 1);
    Tap("BtnBack");
    // Hero 0 offers to be chosen again, which shows that the selection moved and did not spread to
    // two heroes.
    EXPECT_EQ(View()->txtSelect->plainText(), "选择");

    Tap("BtnHeroes");
    Tap("BtnClose");
    ASSERT_TRUE(RunUntil([&] { return Menu() && Menu()->activeInHierarchy() && !Loading(); }));
    StartRun();
    ASSERT_NE(pc()->heroData, nullptr);
    // The run must take the hero from the stored selection, since the scene where it was chosen
    // has been left by now.
    EXPECT_EQ(pc()->heroData->id, 1);
    EXPECT_EQ(pc()->heroData->heroName, "Cecilia");
}

}  // namespace
