// upgrades.json: the shipped table loads as authored, and a copy broken one way at a time
// gives its one error line naming the file and the field, and the game refuses to start.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "game/content/asset_loader.h"
#include "game/content/game_session.h"
#include "game/content/upgrades_menu.h"
#include "tests/game/content/asset_folder.h"
#include "tests/game/content/stand_in_skill_kinds.h"

namespace {

using Json = nlohmann::json;

// The log is captured before the load so that its messages are caught. The first and last rows are
// checked field by field; the ones between count only towards the size.
TEST(ShippedUpgrades, LoadAsAuthoredWithoutAnError) {
    engine::LogCapture log;
    std::vector<MenuUpgradeDef> upgrades;
    ASSERT_TRUE(LoadMenuUpgrades(GameSession::DefaultAssetsDir(), upgrades)) << LoggedErrors(log);
    EXPECT_EQ(LoggedErrors(log), "");
    // Fatal, because the checks below index rows 0 and 5 and would read past the end of a shorter
    // list.
    ASSERT_EQ(upgrades.size(), 6u);
    EXPECT_EQ(upgrades[0].characterStatType, CharacterStatType::DAMAGE_MULTI);
    EXPECT_EQ(upgrades[0].label, "攻击");
    EXPECT_FLOAT_EQ(upgrades[0].IncreaseAmount, 0.05f);
    EXPECT_EQ(upgrades[0].priceBaseUpgGold, 100);
    EXPECT_EQ(upgrades[0].priceIncreaseUpgGold, 50);
    EXPECT_EQ(upgrades[0].maxLevel, 0) << "no top level unless one is authored";
    EXPECT_EQ(upgrades[5].characterStatType, CharacterStatType::COOLDOWN);
    // COOLDOWN is a reduction and can't go without a top level: the broken cases below have it
    // refused with none and with 50, while the shipped 20 passes.
    EXPECT_EQ(upgrades[5].maxLevel, 20);
}

using Breaker = std::function<void(Json&)>;

// The path and value are copied into the closure, since the breaker runs long after this call
// returns. Number parts of the path index arrays, so /upgrades/3/maxLevel is field maxLevel of the
// fourth row. Assigning through operator[] creates a key that is missing, which the unknown-field
// case relies on to add price.
Breaker Set(const char* pointer, Json value) {
    return [pointer = std::string(pointer), value](Json& doc) { doc[Json::json_pointer(pointer)] = value; };
}
// The parent path must lead to an object, as erasing by key throws on other value types. A key
// that is already absent is left alone without an error, and the table would then load as shipped.
Breaker Erase(const char* parent, const char* key) {
    return [parent = std::string(parent), key = std::string(key)](Json& doc) {
        doc[Json::json_pointer(parent)].erase(key);
    };
}

// The expected text must be the whole line, because the test compares for equality. It leaves out
// the newline, which the test adds.
struct BrokenTableCase {
    const char* name;
    Breaker breakIt;  // nullptr: the file is removed
    std::string expected;  // the one error line, {dir} for the folder
};

void PrintTo(const BrokenTableCase& c, std::ostream* os) { *os << c.name; }

// The shipped order: DAMAGE_MULTI, HP_MULTI, GOLD_MULTI, SPEED_MULTI, EXP_MULTI, COOLDOWN.
const BrokenTableCase kBrokenTables[] = {
    {"MissingFile", nullptr, "assets: upgrades.json: cannot open {dir}/upgrades.json"},
    {"FreeLevels",
     [](Json& doc) {
         // Both prices must be 0 for this error, which takes two edits where Set makes one. The
         // line is reported against the step, not the base.
         doc["upgrades"][0]["priceBaseUpgGold"] = 0;
         doc["upgrades"][0]["priceIncreaseUpgGold"] = 0;
     },
     "assets: upgrades.json: upgrades[0].priceIncreaseUpgGold: is 0 and so is priceBaseUpgGold: every level would "
     "be free"},
    {"TwoButtonsOnOneStat", Set("/upgrades/3/characterStatType", "HP_MULTI"),
     "assets: upgrades.json: upgrades[3].characterStatType: HP_MULTI already has a button (upgrades[1])"},
    {"AnAbsoluteStat", Set("/upgrades/2/characterStatType", "MAX_HP"),
     "assets: upgrades.json: upgrades[2].characterStatType: MAX_HP is an absolute stat; the button shows its bonus "
     "as a percentage"},
    {"AnUnknownStat", Set("/upgrades/1/characterStatType", "POWER"),
     "assets: upgrades.json: upgrades[1].characterStatType: \"POWER\" is not one of the stat names (DAMAGE_MULTI, "
     "HP_MULTI, ...)"},
    {"NoGainPerLevel", Set("/upgrades/4/IncreaseAmount", 0),
     "assets: upgrades.json: upgrades[4].IncreaseAmount: must be above 0"},
    {"ANegativePrice", Set("/upgrades/0/priceBaseUpgGold", -5),
     "assets: upgrades.json: upgrades[0].priceBaseUpgGold: must not be negative"},
    {"AStepPastAMillionGold", Set("/upgrades/0/priceIncreaseUpgGold", 2147483647),
     "assets: upgrades.json: upgrades[0].priceIncreaseUpgGold: must be at most 1000000"},
    {"ABasePricePastAMillionGold", Set("/upgrades/2/priceBaseUpgGold", 1000001),
     "assets: upgrades.json: upgrades[2].priceBaseUpgGold: must be at most 1000000"},
    {"AGainPastAHundredPerCentALevel", Set("/upgrades/1/IncreaseAmount", 1.5),
     "assets: upgrades.json: upgrades[1].IncreaseAmount: must be at most 1"},
    {"ATopLevelPastTenThousand", Set("/upgrades/3/maxLevel", 10001),
     "assets: upgrades.json: upgrades[3].maxLevel: must be at most 10000"},
    {"ATopLevelOfZero", Set("/upgrades/3/maxLevel", 0),
     "assets: upgrades.json: upgrades[3].maxLevel: must be at least 1 (leave it out for no top level)"},
    {"AReductionWithoutATopLevel", Erase("/upgrades/5", "maxLevel"),
     "assets: upgrades.json: upgrades[5]: COOLDOWN needs a maxLevel at which IncreaseAmount × maxLevel stays "
     "below 1"},
    {"AReductionThatReachesAHundredPerCent", Set("/upgrades/5/maxLevel", 50),
     "assets: upgrades.json: upgrades[5].maxLevel: COOLDOWN needs a maxLevel at which IncreaseAmount × maxLevel "
     "stays below 1"},
    {"AnEmptyName", Set("/upgrades/2/label", ""), "assets: upgrades.json: upgrades[2].label: must not be empty"},
    {"AnUnknownField", Set("/upgrades/0/price", 100), "assets: upgrades.json: upgrades[0].price: unknown field"},
    {"MoreThanTheGridHolds",
     [](Json& doc) { doc["upgrades"].push_back(doc["upgrades"][0]); },
     "assets: upgrades.json: upgrades: must list 1 to 6 upgrades (the menu's grid), got 7"},
    {"NoUpgradeAtAll", Set("/upgrades", Json::array()),
     "assets: upgrades.json: upgrades: must list 1 to 6 upgrades (the menu's grid), got 0"},
};

// gtest builds a new fixture for each case, so every case breaks its own folder and no edit
// carries over to the next.
class BrokenUpgradeTable : public ::testing::TestWithParam<BrokenTableCase> {
protected:
    // Breaks a copy of the shipped assets; returns the expected line with the folder put in.
    std::string Break() {
        const BrokenTableCase& c = GetParam();
        // An empty std::function tests false, which selects the missing-file case.
        if (c.breakIt) {
            // The shipped table is read, changed in one respect and written back, so the rest
            // stays valid and the one expected error comes from the edit.
            Json doc = folder.Read(kUpgradesFile);
            c.breakIt(doc);
            folder.Write(kUpgradesFile, doc);
        } else {
            folder.Remove(kUpgradesFile);
        }
        std::string expected = c.expected;
        // 5 is the length of {dir}. Only the first occurrence is replaced, which is enough as no
        // expected line has more than one; lines without it pass through unchanged.
        if (const auto at = expected.find("{dir}"); at != std::string::npos) expected.replace(at, 5, folder.path());
        return expected;
    }
    AssetFolder folder;
};

// The whole content is loaded, not just the upgrades, and the logged errors must equal the
// expected line exactly. A second error, from this table or another asset, therefore fails the
// case as much as a missing one.
TEST_P(BrokenUpgradeTable, GivesOneErrorLineNamingTheFileAndTheFieldAndTheLoadRefusesIt) {
    ASSERT_TRUE(folder.ok());
    const std::string expected = Break();
    // Capturing starts after the folder has been broken, so only what the load logs is compared.
    engine::LogCapture log;
    GameContent content;
    EXPECT_FALSE(LoadGameContent(folder.path(), content, StandInSkillKinds()));
    EXPECT_EQ(LoggedErrors(log), expected + "\n");
}

// The case name becomes part of the test name, so gtest needs it to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenUpgradeTable, ::testing::ValuesIn(kBrokenTables),
                         [](const ::testing::TestParamInfo<BrokenTableCase>& info) { return info.param.name; });

// Goes through GameSession::Start, where the cases above call the loader directly, to show that a
// refused table stops the start as well.
TEST(BrokenUpgradeTableAtStart, KeepsTheGameFromStarting) {
    AssetFolder folder;
    ASSERT_TRUE(folder.ok());
    Json doc = folder.Read(kUpgradesFile);
    // The second row takes the stat of the first, so the error names upgrades[1] as the duplicate
    // and upgrades[0] as the row that already holds it.
    doc["upgrades"][1]["characterStatType"] = "DAMAGE_MULTI";
    folder.Write(kUpgradesFile, doc);
    engine::LogCapture log;
    GameSession session;
    EXPECT_FALSE(session.Start(folder.path()));
    // Searches for the line instead of comparing the whole log, so other errors logged during the
    // start don't matter here.
    EXPECT_NE(LoggedErrors(log).find("assets: upgrades.json: upgrades[1].characterStatType: DAMAGE_MULTI already has a "
                               "button (upgrades[0])"),
              std::string::npos)
        << LoggedErrors(log);
}

}  // namespace
