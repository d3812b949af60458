// items.json: the shipped values read cleanly, and a copy broken one way at a time is
// refused with one error line naming the file and the field, the default kept in its place.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "game/content/item_defs.h"
#include "tests/game/content/asset_folder.h"

namespace {

using Json = nlohmann::json;

// Checks LoadItems in three ways: on the shipped assets folder, on a copy whose JSON a lambda has
// edited, and on a copy with the file removed. The edited copies come from a table of BadItems
// rows, each pairing an edit with the text its error must contain and a check on the record that
// comes out. The log capture has to exist before LoadItems runs, because the line counts are read
// from it. Expected defaults are taken from kDefaults, so no test repeats their numbers.
TEST(ItemTable, TheShippedValuesReadCleanlyWithThreeGemColours) {
    engine::LogCapture log;
    ItemsDef items;
    ASSERT_TRUE(LoadItems(SWARM_ASSETS_DIR, items)) << LoggedErrors(log);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(items.gem.colors.size(), 3u);
    EXPECT_NE(items.gem.colors[0], items.gem.colors[1]);
    EXPECT_NE(items.gem.colors[1], items.gem.colors[2]);
    EXPECT_GT(items.heart.amountHP, 0.0f);
    EXPECT_GT(items.chest.lifeTime, items.chest.dropTime);
}

// The name becomes part of the gtest case name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct BadItems {
    const char* name;
    std::function<void(Json&)> breakIt;
    const char* fragment;  // in the one error line
    // What the broken file leaves in the record (the default, where the value was unfit).
    std::function<bool(const ItemsDef&)> keptDefault;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of BadItems;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadItems& c, std::ostream* os) { *os << c.name; }

class ItemTableBroken : public ::testing::TestWithParam<BadItems> {};

TEST_P(ItemTableBroken, IsRefusedWithOneLineAndKeepsTheDefault) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kItemsFile);
    // The edit is made on parsed JSON and written back, so the file stays well-formed and the
    // refusal has to come from the field, not from the parser.
    GetParam().breakIt(doc);
    folder.Write(kItemsFile, doc);
    engine::LogCapture log;
    ItemsDef items;
    EXPECT_FALSE(LoadItems(folder.path(), items));
    // With the total held at one, the two filtered counts below must match the same message, which
    // proves that one line names both the file and the field.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u) << LoggedErrors(log);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kItemsFile), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().fragment), 1u) << LoggedErrors(log);
    EXPECT_TRUE(GetParam().keptDefault(items));
}

// Value-initialised, so it holds the initial values ItemsDef gives itself, and the cases follow
// when a default changes.
const ItemsDef kDefaults{};

// The colours are kept or dropped as a whole: GemColourNotHex spoils only index 1, yet all of
// gem.colors must equal the default. TwoGemColours erases index 2, the third entry, which leaves
// two.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemTableBroken,
    ::testing::Values(
        BadItems{"HeartHealsMoreThanFullLife", [](Json& d) { d["heart"]["amountHP"] = 1.5; }, "heart.amountHP",
                 [](const ItemsDef& i) { return i.heart.amountHP == kDefaults.heart.amountHP; }},
        BadItems{"NegativeGold", [](Json& d) { d["gold"]["goldAmout"] = -2; }, "gold.goldAmout",
                 [](const ItemsDef& i) { return i.gold.goldAmout == kDefaults.gold.goldAmout; }},
        BadItems{"ChestLifeAsText", [](Json& d) { d["chest"]["lifeTime"] = "long"; }, "chest.lifeTime",
                 [](const ItemsDef& i) { return i.chest.lifeTime == kDefaults.chest.lifeTime; }},
        BadItems{"MissingDropTime", [](Json& d) { d["chest"].erase("dropTime"); }, "chest.dropTime",
                 [](const ItemsDef& i) { return i.chest.dropTime == kDefaults.chest.dropTime; }},
        BadItems{"TwoGemColours", [](Json& d) { d["gem"]["colors"].erase(2); }, "three colours",
                 [](const ItemsDef& i) { return i.gem.colors == kDefaults.gem.colors; }},
        BadItems{"GemColourNotHex", [](Json& d) { d["gem"]["colors"][1] = "green"; }, "gem.colors[1]",
                 [](const ItemsDef& i) { return i.gem.colors == kDefaults.gem.colors; }},
        BadItems{"HugeGemPool", [](Json& d) { d["gem"]["poolSize"] = 100000; }, "gem.poolSize",
                 [](const ItemsDef& i) { return i.gem.poolSize == kDefaults.gem.poolSize; }},
        BadItems{"ZeroHeartDelay", [](Json& d) { d["heart"]["delayCheckSpawn"] = 0; }, "heart.delayCheckSpawn",
                 [](const ItemsDef& i) { return i.heart.delayCheckSpawn == kDefaults.heart.delayCheckSpawn; }},
        // The misspelt key is the fault; the rest of the chest still reads.
        BadItems{"UnknownKey",
                 [](Json& d) {
                     // JSON keys are case-sensitive, so this adds a second key beside lifeTime.
                     // LoadItems must return false for it and still put the 40 into the record.
                     d["chest"]["lifetime"] = 5;
                     d["chest"]["lifeTime"] = 40;
                 },
                 "lifetime", [](const ItemsDef& i) { return i.chest.lifeTime == 40.0f; }}),
    [](const ::testing::TestParamInfo<BadItems>& info) { return std::string(info.param.name); });

TEST(ItemTable, AMissingFileIsOneLineAndEveryDefaultStays) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.Remove(kItemsFile);
    engine::LogCapture log;
    ItemsDef items;
    items.gold.goldAmout = 123;  // the reader starts from the defaults
    EXPECT_FALSE(LoadItems(folder.path(), items));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kItemsFile), 1u) << LoggedErrors(log);
    EXPECT_EQ(items.gold.goldAmout, kDefaults.gold.goldAmout);
    EXPECT_EQ(items.chest.lifeTime, kDefaults.chest.lifeTime);
}

}  // namespace
