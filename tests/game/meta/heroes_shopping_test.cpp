// Hero purchases between runs, by the collection's own prices, on the real heroes' data.
#include <gtest/gtest.h>

#include "game/meta/characters_manager.h"
#include "game/meta/characters_shopping.h"
#include "game/persistence/sdk_player_prefs.h"
#include "tests/support/game_fixture.h"

using R = ResourcesDataController;

namespace {

class HeroShopping : public GameFixture {
protected:
    void SetUp() override { Boot(); }
    std::vector<HeroStatData*>& heroes() { return session.content().heroes; }
    static float Gold() { return R::GetResource(ResourcesType::GOLD); }
};

// A purchase takes the price off the gold and returns the bought hero's index. A refusal returns
// -1 and leaves gold and selection as they were. From 6500, hero 1 at 2000 leaves 4500, and hero 3
// takes another 4000, which leaves 500.
TEST_F(HeroShopping, TheNextCoinHeroIsBoughtAndSelectedOnlyWhenTheGoldCoversIt) {
    R::SetResource(ResourcesType::GOLD, 1999);  // hero 1 costs 2000
    EXPECT_EQ(characters_shopping::BuyAndSelectNextCoinHero(heroes()), -1);
    EXPECT_FLOAT_EQ(Gold(), 1999);
    EXPECT_EQ(CharactersManager::currentIDHeroSelected(), 0);

    R::SetResource(ResourcesType::GOLD, 6500);
    EXPECT_EQ(characters_shopping::BuyAndSelectNextCoinHero(heroes()), 1);
    EXPECT_FLOAT_EQ(Gold(), 4500);
    EXPECT_TRUE(heroes()[1]->isUnlock());
    EXPECT_EQ(CharactersManager::currentIDHeroSelected(), 1);
    EXPECT_EQ(characters_shopping::BuyAndSelectNextCoinHero(heroes()), 3) << "the ads hero in between is skipped";
    EXPECT_FLOAT_EQ(Gold(), 500);
}

TEST_F(HeroShopping, TheSelectedHeroIsUpgradedAtItsPriceAndNeverPastTheTop) {
    // 2100 is exactly what the first two levels cost together, so the balance lands on 0 and the
    // third level is refused for its price.
    R::SetResource(ResourcesType::GOLD, 2100);
    EXPECT_TRUE(characters_shopping::UpgradeSelectedHero(heroes()));
    EXPECT_TRUE(characters_shopping::UpgradeSelectedHero(heroes()));
    EXPECT_FALSE(characters_shopping::UpgradeSelectedHero(heroes())) << "1200 is not covered by 0";
    EXPECT_FLOAT_EQ(Gold(), 0);
    EXPECT_EQ(heroes()[0]->HeroLevel(), 2);

    // The level is written straight into the store for hero 0, which is still the selected one.
    // With 100000 gold, the price cannot be the reason for the refusal.
    SDKPlayerPrefs::SetInt("Hwang0_level", 9);
    R::SetResource(ResourcesType::GOLD, 100000);
    EXPECT_FALSE(characters_shopping::UpgradeSelectedHero(heroes()));
    EXPECT_FLOAT_EQ(Gold(), 100000) << "no gold for a level that cannot be gained";
}

}  // namespace
