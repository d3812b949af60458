// The built-in player's pick among the shown cards: new actives while slots are free, then
// upgrades of owned actives, then passives, and the gold card only when nothing else shows.
#include "game/autoplay/skill_pick.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Runs PickSkillCard on hand-made cards and free-slot counts and compares the index it returns
// with the expected one. The small builders fill SkillCard by position, so they must follow its
// field order; a maxed card is simply an owned one whose level equals its top level, 9 of 9. Rows
// of the table carry the cases, and the suite at the end turns them into separately named tests.
SkillCard NewActive(int id) { return {id, true, false, 0, 9, false}; }
SkillCard OwnedActive(int id, int level) { return {id, true, true, level, 9, false}; }
SkillCard MaxedActive(int id) { return {id, true, true, 9, 9, false}; }
SkillCard NewPassive(int id) { return {id, false, false, 0, 5, false}; }
SkillCard OwnedPassive(int id, int level) { return {id, false, true, level, 5, false}; }
SkillCard GoldCard() { return {4, false, false, 0, 0, true}; }

struct PickCase {
    std::string name;
    std::vector<SkillCard> cards;
    FreeSlots free;
    // Position in cards, not a card id: picking NewActive(5) from third place gives 2. With
    // nothing to pick it is -1.
    int expected;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }


class SkillPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(SkillPick, TakesTheCardTheStrategyRanksFirst) {
    const PickCase& c = GetParam();
    EXPECT_EQ(PickSkillCard(c.cards, c.free), c.expected);
}

// Ties go to the earlier card: with owned levels 1, 4 and 4 the answer is index 1. In FreeSlots
// the active count comes first, so {0, 4} blocks new actives only.
const PickCase kCases[] = {
    {"ANewActiveBeatsUpgradesWhileASlotIsFree",
     {OwnedActive(2, 3), NewPassive(20), NewActive(5)}, {1, 4}, 2},
    {"TheFirstOfTwoNewActivesWins", {NewActive(7), NewActive(3), NewActive(1)}, {4, 4}, 0},
    {"WithTheActiveSlotsFullAnOwnedActiveRises",
     {NewActive(5), NewPassive(20), OwnedActive(2, 1)}, {0, 4}, 2},
    {"TheHighestOwnedActiveRisesFirst",
     {OwnedActive(2, 1), OwnedActive(3, 4), OwnedActive(6, 4)}, {0, 4}, 1},
    {"AMaxedActiveGivesWayToAPassive", {MaxedActive(2), NewPassive(20)}, {0, 3}, 1},
    {"ANewPassiveBeatsAnOwnedOneWhileASlotIsFree",
     {OwnedPassive(21, 3), NewPassive(22)}, {0, 1}, 1},
    {"WithThePassiveSlotsFullTheHighestOwnedPassiveRises",
     {NewPassive(22), OwnedPassive(21, 1), OwnedPassive(23, 2)}, {0, 0}, 2},
    {"AnyRealCardBeatsTheGoldCard", {GoldCard(), MaxedActive(2)}, {0, 0}, 1},
    {"TheGoldCardAloneIsTaken", {GoldCard()}, {0, 0}, 0},
    {"NoCardsNoPick", {}, {4, 4}, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SkillPick, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

}  // namespace
