// daily_gifts.json: the shipped table reads as eight positive gifts, and a copy broken one
// way at a time is refused with one error line naming the file and what is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/asset_readers.h"
#include "tests/game/content/asset_folder.h"

namespace {

using Json = nlohmann::json;

TEST(DailyGiftTable, TheShippedTableHasSevenDaysAndABonusAllPositive) {
    engine::LogCapture log;
    std::vector<ResourcesItem> gifts;
    ASSERT_TRUE(LoadDailyGifts(SWARM_ASSETS_DIR, gifts));
    // Loading can succeed and still log, so the return value alone would not show that the shipped
    // table reads without complaint.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(gifts.size(), 8u);
    for (const ResourcesItem& g : gifts) EXPECT_GT(g.amount, 0);
}

// One fault in an otherwise valid table. Here only a fragment of the message is fixed, so its
// wording may change around that fragment.
struct BadTable {
    const char* name;
    // Edits the parsed document in memory; the test reads the file before the call and writes it
    // back after.
    std::function<void(Json&)> breakIt;
    const char* fragment;  // in the one error line
};
void PrintTo(const BadTable& c, std::ostream* os) { *os << c.name; }

class DailyGiftTableBroken : public ::testing::TestWithParam<BadTable> {};

TEST_P(DailyGiftTableBroken, IsRefusedWithOneLineNamingTheFileAndTheFault) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kDailyGiftsFile);
    GetParam().breakIt(doc);
    folder.Write(kDailyGiftsFile, doc);
    engine::LogCapture log;
    std::vector<ResourcesItem> gifts;
    EXPECT_FALSE(LoadDailyGifts(folder.path(), gifts));
    // Must stop the test on failure, because the message two lines down takes entries().back(),
    // which needs at least one entry. With exactly one error logged, the two counts that follow
    // must both match that same line, so it names the file and the fault together.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, kDailyGiftsFile), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, GetParam().fragment), 1u) << log.entries().back().message;
}

// The list cases stand on both sides of the exact count: erasing index 7, the last of eight,
// leaves seven entries, and appending a copy of the first makes nine. An amount of 0 is the
// nearest whole number that "above 0" refuses.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyGiftTableBroken,
    ::testing::Values(
        BadTable{"SevenEntries", [](Json& d) { d["dailyGifts"].erase(7); }, "exactly 8 entries"},
        BadTable{"NineEntries", [](Json& d) { d["dailyGifts"].push_back(d["dailyGifts"][0]); }, "exactly 8 entries"},
        BadTable{"UnknownCurrency", [](Json& d) { d["dailyGifts"][2]["resourcesType"] = "GEMS"; }, "\"GEMS\""},
        BadTable{"ZeroAmount", [](Json& d) { d["dailyGifts"][4]["amount"] = 0; }, "must be above 0"},
        BadTable{"NegativeBonus", [](Json& d) { d["dailyGifts"][7]["amount"] = -3; }, "must be above 0"},
        BadTable{"FractionalAmount", [](Json& d) { d["dailyGifts"][1]["amount"] = 1.5; }, "dailyGifts[1].amount"},
        BadTable{"MissingAmount", [](Json& d) { d["dailyGifts"][3].erase("amount"); }, "dailyGifts[3].amount"},
        BadTable{"UnknownKey", [](Json& d) { d["dailyGifts"][0]["amout"] = 5; }, "amout"},
        BadTable{"NotAList", [](Json& d) { d["dailyGifts"] = Json::object(); }, "dailyGifts"}),
    [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

// Goes through LoadGameContent and not LoadDailyGifts, to show that a failure in this one table
// makes the load of all content fail.
TEST(DailyGiftTable, AMissingFileStopsTheWholeLoad) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    folder.Remove(kDailyGiftsFile);
    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content));
    // At least one line, not exactly one: this test does not fix how many errors a missing file
    // gives.
    EXPECT_GE(log.Count(engine::LogLevel::Error, kDailyGiftsFile), 1u);
}

}  // namespace
