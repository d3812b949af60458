// What a hero and the two upgrade families keep in the preference store, and how
// reaching a hero's top level pays its reward once.
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/player/global_stat_data.h"
#include "game/player/hero_stat_data.h"

using engine::PlayerPrefs;
using T = CharacterStatType;

namespace {

// A hero's keys are built from name, id and a suffix, as in Knight3_level, so changing the name or
// id set here breaks the literal keys in the tests. The store is emptied before and after each
// test.
class StoredProgress : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemoryStore();
        hero.id = 3;
        hero.heroName = "Knight";
        hero.characterData.arrAbility = {Ability::Damage, Ability::Speed, Ability::Gold};
        hero.characterData.arrAbilityBuff = {0.1f, 0.05f, 0.5f};
        hero.characterData.arrAbilityLevelUnlock = {1, 3, 10};
    }
    void TearDown() override { PlayerPrefs::UseMemoryStore(); }

    static float ShopGold() { return SDKPlayerPrefs::GetFloat("SHOP_HERO_GOLD_MULTI_decimal"); }

    HeroStatData hero;
};

using PlayerHeroProgress = StoredProgress;
using PlayerGlobalStat = StoredProgress;

// Levels are stored from 0, so the top is one less than the number of levels, here 9. The reward
// is the last table entry, 0.5 gold, and is paid on the step from below the top onto it.
TEST_F(PlayerHeroProgress, ALevelPastTheTopStoresTheTopAndGrantsTheRewardOnce) {
    hero.SetHeroLevel(12);
    EXPECT_EQ(hero.HeroLevel(), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("Knight3_level"), 9);
    EXPECT_FLOAT_EQ(ShopGold(), 0.5f);

    // Asking for the top again, exactly or from above, finds the stored level already there. A
    // repeated grant would show as 1.0 or 1.5.
    hero.SetHeroLevel(9);
    hero.SetHeroLevel(12);
    EXPECT_EQ(hero.HeroLevel(), 9);
    EXPECT_FLOAT_EQ(ShopGold(), 0.5f) << "already at the top: nothing more";
}

// Level 8 is one short of the top, and -5 is raised to 0. The missing key proves that no reward
// was written, not even a zero amount.
TEST_F(PlayerHeroProgress, LevelsBelowTheTopGrantNothingAndNegativeOnesStoreZero) {
    hero.SetHeroLevel(4);
    EXPECT_EQ(hero.HeroLevel(), 4);
    hero.SetHeroLevel(8);
    EXPECT_EQ(hero.HeroLevel(), 8);
    hero.SetHeroLevel(-5);
    EXPECT_EQ(hero.HeroLevel(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOP_HERO_GOLD_MULTI_decimal"));

    hero.SetHeroLevel(9);
    EXPECT_FLOAT_EQ(ShopGold(), 0.5f) << "exactly the top counts as reaching it";
}

// Counting as one level makes 0 both the first level and the top. The hero never climbs onto the
// top, so no reward is due, and the second call must not log again.
TEST_F(PlayerHeroProgress, AMaxLevelBelowOneIsReportedOnceAndCountsAsOne) {
    hero.characterData.maxLevel = 0;
    engine::LogCapture log;
    hero.SetHeroLevel(5);
    hero.SetHeroLevel(2);
    EXPECT_EQ(hero.HeroLevel(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "maxLevel"), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOP_HERO_GOLD_MULTI_decimal")) << "a one-level hero starts at its top";
}

// Kinds 1 and 2 depend on the stored flag; the others, including the out-of-range -1, are
// available from the start. Unlocking stores the flag for each kind, whether it was needed or not.
TEST_F(PlayerHeroProgress, OnlyCoinAndAdsHeroesWaitForTheStoredUnlock) {
    const struct {
        int typeUnlock;
        bool availableAtFirst;
    } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}, {-1, true}};
    for (const auto& c : cases) {
        // The previous round stored the unlock under the same hero key, which would make a waiting
        // hero look available at first.
        PlayerPrefs::UseMemoryStore();
        hero.typeUnlock = static_cast<TypeUnlock>(c.typeUnlock);
        EXPECT_EQ(hero.isUnlock(), c.availableAtFirst) << "unlock kind " << c.typeUnlock;
        hero.UnlockHero();
        EXPECT_TRUE(hero.isUnlock()) << "unlock kind " << c.typeUnlock;
        EXPECT_EQ(PlayerPrefs::GetInt("Knight3_isUnlock"), 1);
    }
}

// The two heroes share a name, so just the id in the key keeps their progress apart.
TEST_F(PlayerHeroProgress, VideoProgressIsKeptPerHero) {
    HeroStatData other;
    other.heroName = "Knight";
    other.id = 4;
    hero.SetAdsUnlock(2);
    EXPECT_EQ(hero.adsUnlock(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Knight3_adsprogress"), 2);
    EXPECT_EQ(other.adsUnlock(), 0);
}

// With nothing stored the level reads as 0, which already gives one damage step, 1.1. Level 2
// gives three damage steps and the first speed step, since speed starts one level before its
// unlock at 3.
TEST_F(PlayerHeroProgress, TheAbilityBuffFollowsTheStoredLevel) {
    EXPECT_NEAR(hero.GetAbilityBuff().damageMulti, 1.1f, 1e-5f);
    hero.SetHeroLevel(2);
    CharacterStat buff = hero.GetAbilityBuff();
    EXPECT_NEAR(buff.damageMulti, 1.3f, 1e-5f);
    EXPECT_NEAR(buff.speedMulti, 1.05f, 1e-5f);
}

// The default damage multiplier is 1, so a stored 0.25 reads as 1.25 with it and 0.25 without. A
// missing key counts as 0, not as the default.
TEST_F(PlayerGlobalStat, TheStoredAmountSitsOnTopOfTheAuthoredDefault) {
    const struct {
        bool stored;
        bool addedDefValue;
        float expected;
    } cases[] = {{false, true, 1.0f}, {true, true, 1.25f}, {true, false, 0.25f}, {false, false, 0.0f}};
    for (const auto& c : cases) {
        // Without a fresh store the 0.25 of earlier rounds would remain and the last case would
        // read 0.25 instead of 0.
        PlayerPrefs::UseMemoryStore();
        GlobalStatData menu;
        if (c.stored) SDKPlayerPrefs::SetFloat("MENU_DAMAGE_MULTI_decimal", 0.25f);
        EXPECT_FLOAT_EQ(menu.GetGlobalStat(T::DAMAGE_MULTI, c.addedDefValue), c.expected)
            << "stored " << c.stored << ", default added " << c.addedDefValue;
    }
}

// The key is the family name, the stat name and a _decimal suffix. A record uses the menu family
// unless its source is changed.
TEST_F(PlayerGlobalStat, TheTwoFamiliesKeepSeparateKeys) {
    GlobalStatData menu, shop;
    shop.source = GlobalStatSource::SHOP_HERO;
    menu.SetGlobalStat(T::COLLECT_RANGE, 2);
    shop.SetGlobalStat(T::COLLECT_RANGE, 5);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MENU_COLLECT_RANGE_decimal"), 2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SHOP_HERO_COLLECT_RANGE_decimal"), 5);
    EXPECT_FLOAT_EQ(menu.GetGlobalStat(T::COLLECT_RANGE, false), 2);
    EXPECT_FLOAT_EQ(shop.GetGlobalStat(T::COLLECT_RANGE, false), 5);
}

TEST_F(PlayerGlobalStat, TheStatSetAddsEveryStoredAmountToTheDefaults) {
    GlobalStatData shop;
    shop.source = GlobalStatSource::SHOP_HERO;
    shop.deafaultStat.maxHP = 10;
    shop.SetGlobalStat(T::MAX_HP, 5);
    shop.SetGlobalStat(T::ARMOR_MULTI, 0.1f);
    // The store keeps the fraction, and it is lost when the set is built, because the projectile
    // count is a whole number: 1.7 becomes 1.
    shop.SetGlobalStat(T::PROJECTILE_COUNT, 1.7f);
    CharacterStat set = shop.GetCharacterStatSet();
    EXPECT_FLOAT_EQ(set.maxHP, 15);
    EXPECT_FLOAT_EQ(set.armorMulti, 0.1f);
    EXPECT_EQ(set.projectileCount, 1);
    EXPECT_FLOAT_EQ(set.goldMulti, 1) << "untouched stats keep the default";
    EXPECT_FLOAT_EQ(set.speed, 0);
}

// The hero and the shop record share nothing but the store key. The reward of 0.5 lands on the
// default multiplier of 1, so both sides must agree on that key for it to show.
TEST_F(PlayerGlobalStat, TheMaxLevelRewardShowsInTheHeroShopFamily) {
    GlobalStatData shop;
    shop.source = GlobalStatSource::SHOP_HERO;
    hero.SetHeroLevel(9);
    EXPECT_FLOAT_EQ(shop.GetCharacterStatSet().goldMulti, 1.5f);
    EXPECT_FLOAT_EQ(GlobalStatData().GetCharacterStatSet().goldMulti, 1.0f) << "the menu family is not touched";
}

}  // namespace
