// The reasons a rewarded video is asked for: value, name, and whether a held ticket may
// pay in its place (never for the free ticket and the doubled daily gift).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/services/rewarded_position_type.h"

namespace {

// The expected table is written out by hand and not built from the one under test, so a changed
// value, name or ticket rule fails its row.
struct Row {
    int value;
    const char* name;
    bool ticketPays;
};

const Row kExpected[] = {
    {0, "None", false},
    {1, "GetRewardedSkill", true},
    {2, "GetChestSkills", true},
    {3, "Revive", true},
    {4, "GetCoins", true},
    {5, "UpgradeMenuGold", true},
    {6, "UpgradeMenuHealth", true},
    {7, "UpgradeMenuAttack", true},
    {8, "UnlockCharacter", true},
    {9, "SkillNukeEnemy", true},
    {10, "SkillCollectAllItem", true},
    {11, "SkillHealing", true},
    {12, "GetFreeATicket", false},
    {13, "ClaimDailyGiftx2", false},
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.value << " " << r.name; }

class ReasonTable : public ::testing::TestWithParam<Row> {};

TEST_P(ReasonTable, EachReasonHasItsValueNameAndTicketRule) {
    const Row& row = GetParam();
    const auto type = static_cast<RewardedPositionType>(row.value);
    // Looking up by value works only while each entry sits at the index of its value. at() throws
    // for a row that is absent, which GoogleTest reports as a failure of that case.
    const RewardedPosition& entry = RewardedPositions().at(static_cast<std::size_t>(row.value));
    EXPECT_EQ(static_cast<int>(entry.type), row.value) << "the table is in value order";
    EXPECT_STREQ(entry.name, row.name);
    EXPECT_EQ(entry.ticketPays, row.ticketPays);
    EXPECT_STREQ(RewardedPositionTypeName(type), row.name);
    EXPECT_EQ(TicketMayPay(type), row.ticketPays);
}

// The names double as test names, so they must stay unique and use letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryReason, ReasonTable, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// Values 0 to 13 fill the 14 rows, so 14 is the first one past the end. -1 checks the other side,
// where a bare cast to an unsigned index would become huge.
TEST(RewardedPositionTypes, AValueOutsideTheTableReadsAsNoneAndNeverTakesATicket) {
    EXPECT_EQ(RewardedPositions().size(), 14u);
    EXPECT_STREQ(RewardedPositionTypeName(static_cast<RewardedPositionType>(14)), "None");
    EXPECT_STREQ(RewardedPositionTypeName(static_cast<RewardedPositionType>(-1)), "None");
    EXPECT_FALSE(TicketMayPay(static_cast<RewardedPositionType>(99)));
}

}  // namespace
