// One upgrade button on its own, built from a table row: the price of each level for the
// authored base and step, the bonus text, and the level surviving a restart of the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/object_api.h"
#include "engine/prefs/preferences.h"
#include "game/content/upgrades_menu.h"
#include "game/meta/button_upgrade_stat_menu.h"
#include "tests/game/meta/meta_test_support.h"

namespace {

using R = ResourcesDataController;

// A test calls Build, sets the gold it needs, then buys through Tap or the button's own methods.
// Build overwrites stats and panelRoot, so after a second Build both point at the newer objects
// and the earlier stat component can no longer be reached through the fixture.
class UpgradeButton : public meta_test::CurrencyWorld {
protected:
    // The panel with one button for `def`, writing into a stat family of this world.
    ButtonUpgradeStatMenu* Build(const MenuUpgradeDef& def) {
        engine::GameObject* holder = engine::CreateGameObject("MenuStatData");
        stats = holder->AddComponent<GlobalStatData>();
        stats->source = GlobalStatSource::MENU;
        panelRoot = ui_build::Stretched("Menu", canvas);
        // Built hidden, so the family is in place before the button first shows.
        panelRoot->SetActive(false);
        MakeMenuUpgrades(panelRoot, {def});
        // The panel is still inactive at this point, so the search is told to include inactive
        // objects. It is not limited to panelRoot, so a button left over from an earlier Build
        // would break the count of one.
        auto buttons = engine::FindObjectsOfType<ButtonUpgradeStatMenu>(true);
        // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function
        // that returns a value. The null return stands in for it, and callers check it with
        // ASSERT_NE before going on.
        EXPECT_EQ(buttons.size(), 1u);
        if (buttons.empty()) return nullptr;
        buttons[0]->mainMenuStatData = stats;
        panelRoot->SetActive(true);
        return buttons[0];
    }
    // The frame after the click lets its effects settle before the caller reads gold, level or
    // texts. A failed ASSERT here leaves only Tap, not the calling test, which runs on to its own
    // checks.
    void Tap(ButtonUpgradeStatMenu* b) {
        ASSERT_TRUE(input.Click(*b->button));
        Frames(1);
    }

    GlobalStatData* stats = nullptr;
    engine::GameObject* panelRoot = nullptr;
};

// The label is the same for every stat, and maxLevel keeps the default of MenuUpgradeDef. Tests
// vary only the stat, the gain per level and the two price numbers.
MenuUpgradeDef Row(CharacterStatType stat, float increase, int base, int step) {
    MenuUpgradeDef def;
    def.characterStatType = stat;
    def.label = "攻击";
    def.IncreaseAmount = increase;
    def.priceBaseUpgGold = base;
    def.priceIncreaseUpgGold = step;
    return def;
}

// The length of prices is also the number of taps and the level expected at the end.
struct PriceCase {
    const char* name;
    int base;
    int step;
    std::vector<int> prices;  // of levels 1, 2, 3, ...
};
// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class UpgradePrices : public UpgradeButton, public ::testing::WithParamInterface<PriceCase> {};

// With base 100 and step 50 the four taps cost 100, 150, 200 and 250, so 700 gold goes and 99300
// is left at level 4.
TEST_P(UpgradePrices, EachLevelCostsTheBasePlusOneStepPerLevelAlreadyBought) {
    const PriceCase& c = GetParam();
    ButtonUpgradeStatMenu* b = Build(Row(CharacterStatType::DAMAGE_MULTI, 0.1f, c.base, c.step));
    ASSERT_NE(b, nullptr);
    // Enough for the dearest case, 1000 + 1100 + 1200 + 1300 = 4600, so no tap fails for want of
    // gold.
    R::SetResource(ResourcesType::GOLD, 100000);
    float spent = 0;
    for (int price : c.prices) {
        // Price and label are read before the tap, so from the second round on they also show that
        // the previous purchase refreshed the button.
        EXPECT_EQ(b->Price(), price);
        EXPECT_EQ(b->textPriceMulti->plainText(), std::to_string(price));
        const float before = R::GetResource(ResourcesType::GOLD);
        Tap(b);
        EXPECT_FLOAT_EQ(before - R::GetResource(ResourcesType::GOLD), static_cast<float>(price));
        spent += static_cast<float>(price);
    }
    // The total catches gold that changed between taps, which the difference measured around each
    // tap would miss.
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 100000 - spent);
    EXPECT_EQ(b->LevelGoldMulti(), static_cast<int>(c.prices.size()));
}

INSTANTIATE_TEST_SUITE_P(Tables, UpgradePrices,
                         ::testing::Values(PriceCase{"HundredThenFiftyMore", 100, 50, {100, 150, 200, 250}},
                                           PriceCase{"ThousandThenAHundredMore", 1000, 100, {1000, 1100, 1200, 1300}},
                                           PriceCase{"FreeFirstLevelThenTwenty", 0, 20, {0, 20, 40}},
                                           PriceCase{"AFlatPrice", 300, 0, {300, 300, 300}}),
                         [](const ::testing::TestParamInfo<PriceCase>& info) { return std::string(info.param.name); });

// The largest base and step upgrades.json accepts, at stored levels up to any an int holds
// (the store is the player's to edit): the price never wraps, it stops at INT_MAX.
struct StoredLevelCase {
    const char* name;
    int level;
    int price;
    // Equal to the level, with negatives counted as 0, when no purchase is expected; the test
    // derives from this whether the ticket is spent.
    int levelAfter;  // once a ticket has paid for one more
};
void PrintTo(const StoredLevelCase& c, std::ostream* os) { *os << c.name; }

class LargestPrices : public UpgradeButton, public ::testing::WithParamInterface<StoredLevelCase> {};

// Base and step are both 1000000, so the price is 1000000 × (level + 1). Level 2000 gives
// 2001000000, which fits; level 2147 would give 2148000000, above 2147483647, so the price stops
// there.
TEST_P(LargestPrices, NeverWrapPastWhatAnIntHolds) {
    const StoredLevelCase& c = GetParam();
    ButtonUpgradeStatMenu* b = Build(Row(CharacterStatType::DAMAGE_MULTI, 0.05f, kMaxMenuUpgradeGold, kMaxMenuUpgradeGold));
    ASSERT_NE(b, nullptr);
    // Below the lowest price in the table, 1000000, so gold can never pay and the single ticket is
    // the only means left.
    R::SetResource(ResourcesType::GOLD, 5000);
    R::SetResource(ResourcesType::VIDEO_TICKET, 1);
    b->SetLevelGoldMulti(c.level);
    // The level was changed behind the button's back, so it is refreshed before availablePurchase
    // is read.
    b->Refresh();
    EXPECT_EQ(b->Price(), c.price);
    EXPECT_FALSE(b->availablePurchase);
    const float before = R::GetResource(ResourcesType::GOLD);
    b->UpgradeGlobalStatMulti();  // short of gold: the ticket pays, unless no level can follow
    Frames(2);
    // A stored -5 counts as 0, so reaching level 1 is a gain and uses the ticket. At 2147483647
    // the level can't rise, so the ticket must still be there.
    const bool gained = c.levelAfter != std::max(c.level, 0);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), before);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::VIDEO_TICKET), gained ? 0 : 1);
    EXPECT_EQ(b->LevelGoldMulti(), c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    StoredLevels, LargestPrices,
    ::testing::Values(StoredLevelCase{"NoneBought", 0, 1000000, 1}, StoredLevelCase{"OneBought", 1, 2000000, 2},
                      StoredLevelCase{"TwoThousandBought", 2000, 2001000000, 2001},
                      StoredLevelCase{"OneLevelPastWhatFits", 2147, 2147483647, 2148},
                      StoredLevelCase{"TheLargestInt", 2147483647, 2147483647, 2147483647},
                      StoredLevelCase{"ANegativeStoredLevel", -5, 1000000, 1}),
    [](const ::testing::TestParamInfo<StoredLevelCase>& info) { return std::string(info.param.name); });

// The three levels cost 10 + 20 + 30 = 60 of the 1000 gold. The stat family holds the bare bonus,
// 0.3, while the character set holds the multiplier, 1 + 0.3. Both are compared with a tolerance
// because 0.1 has no exact float value.
TEST_F(UpgradeButton, ThreeLevelsOfATenthHoldThreeTenthsAndReadPlusThirtyPerCent) {
    ButtonUpgradeStatMenu* b = Build(Row(CharacterStatType::HP_MULTI, 0.1f, 10, 10));
    ASSERT_NE(b, nullptr);
    R::SetResource(ResourcesType::GOLD, 1000);
    for (int i = 0; i < 3; ++i) Tap(b);
    EXPECT_NEAR(stats->GetGlobalStat(CharacterStatType::HP_MULTI, false), 0.3f, 1e-6f);
    EXPECT_NEAR(stats->GetCharacterStatSet().hpMulti, 1.3f, 1e-6f);
    EXPECT_EQ(b->textLvMulti->plainText(), "等级.3");
    EXPECT_EQ(b->textMultiAmout->plainText(), "+30%");
}

// The two checks complement each other: rounding halves up would show 3 for 2.5, and cutting off
// the fraction would show 7 for 7.5. A step of 0 keeps each level at 1 gold, so 10 gold covers all
// three taps.
TEST_F(UpgradeButton, TheBonusTextRoundsHalvesToTheEvenNeighbour) {
    // 0.025 × 1 = 2.5 % shows 2; × 3 = 7.5 % shows 8.
    ButtonUpgradeStatMenu* b = Build(Row(CharacterStatType::EXP_MULTI, 0.025f, 1, 0));
    ASSERT_NE(b, nullptr);
    R::SetResource(ResourcesType::GOLD, 10);
    Tap(b);
    EXPECT_EQ(b->textMultiAmout->plainText(), "+2%");
    Tap(b);
    Tap(b);
    EXPECT_EQ(b->textMultiAmout->plainText(), "+8%");
}

class UpgradeAcrossRestart : public UpgradeButton {
protected:
    UpgradeAcrossRestart() {
        // The process id keeps test processes running at the same time from sharing one store
        // file.
        path = (std::filesystem::temp_directory_path() / ("upgrade_levels_" + std::to_string(::getpid()) + ".db"))
                   .string();
        std::filesystem::remove(path);
    }
    ~UpgradeAcrossRestart() override {
        // The store is switched to memory before the files are deleted, so PlayerPrefs no longer
        // works on them. The -wal and -shm suffixes are those of SQLite's side files; removing one
        // that doesn't exist is not an error.
        engine::PlayerPrefs::UseMemoryStore();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
    std::string path;
};

// Two levels cost 100 + 150, leaving 750 of 1000 gold, and the next price is 100 + 2 × 50 = 200.
// The third tap after reopening shows that the restored level is built upon, not just displayed.
TEST_F(UpgradeAcrossRestart, TheBoughtLevelAndItsBonusSurviveReopeningTheStoreAndKeepGrowing) {
    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(path));
    const MenuUpgradeDef row = Row(CharacterStatType::DAMAGE_MULTI, 0.05f, 100, 50);
    ButtonUpgradeStatMenu* b = Build(row);
    ASSERT_NE(b, nullptr);
    R::SetResource(ResourcesType::GOLD, 1000);
    Tap(b);
    Tap(b);
    ASSERT_EQ(b->LevelGoldMulti(), 2);
    ASSERT_TRUE(engine::PlayerPrefs::Close());
    // The old panel has to be gone before the second Build, which expects to find exactly one
    // button; the frame gives the destruction time to happen.
    engine::Destroy(panelRoot);
    Frames(1);

    ASSERT_TRUE(engine::PlayerPrefs::OpenFile(path));
    // This Build also makes a new stat component, so the 0.10 checked below can't be a value left
    // in the first one.
    ButtonUpgradeStatMenu* again = Build(row);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->LevelGoldMulti(), 2);
    EXPECT_EQ(again->textLvMulti->plainText(), "等级.2");
    EXPECT_EQ(again->textMultiAmout->plainText(), "+10%");
    EXPECT_EQ(again->textPriceMulti->plainText(), "200");
    EXPECT_NEAR(stats->GetGlobalStat(CharacterStatType::DAMAGE_MULTI, false), 0.10f, 1e-6f);
    EXPECT_FLOAT_EQ(R::GetResource(ResourcesType::GOLD), 750);
    Tap(again);
    EXPECT_EQ(again->LevelGoldMulti(), 3);
    EXPECT_NEAR(stats->GetGlobalStat(CharacterStatType::DAMAGE_MULTI, false), 0.15f, 1e-6f);
}

}  // namespace
