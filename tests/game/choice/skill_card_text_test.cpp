// What an option card says: the tables that change at the next level for an active
// skill, the stat's before and after for a passive boost, and the level the pick leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/choice/skill_card_text.h"
#include "game/skills/active_skill.h"
#include "game/skills/skill_passive_boost_attribute.h"

namespace {

// Wraps a value in the rich-text colour tag the card puts around its numbers. Labels, arrows and
// percent signs stay outside the tag in the expected strings, as in Y("10") + "% -> ".
std::string Y(const std::string& v) { return "<color=yellow>" + v + "</color>"; }

// Ten levels, every table flat, so a test changes only what it means to.
void Flat(ActiveSkill& s) {
    // assign sets the length as well as the values, so indices 0 to 9 exist afterwards. The tests
    // write entries such as dmg[4] by index and rely on this having run first.
    s.dmg.assign(10, 20.0f);
    s.dps.assign(10, 4.0f);
    s.speed.assign(10, 6.0f);
    s.aoe.assign(10, 2.5f);
    s.cooldown.assign(10, 3.0f);
    s.projectileCount.assign(10, 1);
    s.pierceCount.assign(10, 2);
    s.duration.assign(10, 1.5f);
}

TEST(ActiveCard, AnUnownedSkillShowsItsDescriptionAtLevelOne) {
    ActiveSkill skill;
    Flat(skill);
    skill.skillDescription = "火球环绕英雄旋转";
    const SkillCardText text = ActiveCardText(skill, kNotOwned, false);
    EXPECT_EQ(text.description, "火球环绕英雄旋转");
    EXPECT_EQ(text.level, "Lv.1");
}

// An active skill's level is a zero-based index. Owned level 3 compares dmg[3] = 20 with dmg[4] =
// 25, and the label counts from one, so the level reached, index 4, reads as 5. The other tables
// are flat and must add no line.
TEST(ActiveCard, ADamageRiseAtLevelIndexThreeShowsOneHighlightedLineAndLevelFive) {
    ActiveSkill skill;
    Flat(skill);
    skill.dmg[4] = 25.0f;
    ActiveSkill owned;
    owned.level = 3;
    skill.dmg[3] = 20.0f;
    const SkillCardText text = ActiveCardText(skill, owned.level, false);
    EXPECT_EQ(text.description, "伤害: " + Y("20") + " -> " + Y("25"));
    EXPECT_EQ(text.level, "等级.5");
}

TEST(ActiveCard, EveryChangedTableHasItsLineInTableOrderJoinedByLineBreaks) {
    ActiveSkill skill;
    Flat(skill);
    skill.dps[1] = 4.5f;
    skill.speed[1] = 7.0f;
    skill.aoe[1] = 3.0f;
    skill.cooldown[1] = 2.75f;
    skill.projectileCount[1] = 2;
    skill.pierceCount[1] = 3;
    skill.duration[1] = 2.0f;
    ActiveSkill owned;
    owned.level = 0;
    // The damage table stays flat, so the text starts with the Dps line. Line breaks stand between
    // the lines, with none after the last, and numbers drop trailing zeros: 4.5, 7, 2.75.
    const std::string expected = "Dps: " + Y("4") + " -> " + Y("4.5") + "\nSpeed: " + Y("6") + " -> " + Y("7") +
                                 "\n效果半径: " + Y("2.5") + " -> " + Y("3") + "\nCooldown: " + Y("3") + " -> " +
                                 Y("2.75") + "\n弹药: " + Y("1") + " -> " + Y("2") + "\n穿透目标: " + Y("2") + " -> " +
                                 Y("3") + "\nDuration: " + Y("1.5") + " -> " + Y("2");
    EXPECT_EQ(ActiveCardText(skill, owned.level, false).description, expected);
    EXPECT_EQ(ActiveCardText(skill, owned.level, false).level, "等级.2");
}

TEST(ActiveCard, TheLightningChainCountsJumpTargetsAndNoChangeLeavesTheDescriptionEmpty) {
    ActiveSkill skill;
    Flat(skill);
    ActiveSkill owned;
    // Index 5 is compared with index 6, which are equal until pierceCount[6] is raised. The last
    // argument changes just the label of the pierce line; the 2 -> 4 is the same under both
    // labels.
    owned.level = 5;
    EXPECT_EQ(ActiveCardText(skill, owned.level, true).description, "");
    skill.pierceCount[6] = 4;
    EXPECT_EQ(ActiveCardText(skill, owned.level, true).description, "跳转目标: " + Y("2") + " -> " + Y("4"));
    EXPECT_EQ(ActiveCardText(skill, owned.level, false).description, "穿透目标: " + Y("2") + " -> " + Y("4"));
}

struct PassiveCase {
    const char* name;
    // Counts levels from one, with 0 for a boost not yet owned, unlike the zero-based index that
    // active skills use.
    CharacterStatType type;
    // Gain per level as a fraction. The card shows amount times level: 0.05 at owned level 2 gives
    // 10%, and 15% after the pick.
    float amount;
    int ownedLevel;
    std::string description;
    std::string level;
};

void PrintTo(const PassiveCase& c, std::ostream* os) { *os << c.name; }

// The texts are compared exactly, down to the missing space before the REGEN arrow. REGEN and
// SPEED_MULTI keep one decimal, so 0.025 twice reads "5.0", while the other percentages are whole.
// 0.125 is exact in binary, so 12.5 is a true tie and goes to the even 12.
const PassiveCase kPassiveCases[] = {
    {"CooldownInWholePercent", CharacterStatType::COOLDOWN, 0.05f, 2, "冷却减少: " + Y("10") + "% -> " + Y("15") + "%",
     "等级.3"},
    {"RegenWithOneDecimal", CharacterStatType::REGEN, 0.004f, 1, "恢复: " + Y("0.4") + "%-> " + Y("0.8") + "%", "等级.2"},
    {"UnownedStartsFromNothing", CharacterStatType::DAMAGE_MULTI, 0.1f, 0, "伤害: " + Y("0") + "% -> " + Y("10") + "%",
     "等级.1"},
    {"HalfGoesToTheEvenWhole", CharacterStatType::GOLD_MULTI, 0.125f, 1,
     "Gold increase: " + Y("12") + "% -> " + Y("25") + "%", "等级.2"},
    {"SpeedWithOneDecimal", CharacterStatType::SPEED_MULTI, 0.025f, 1, "Speed: " + Y("2.5") + "% -> " + Y("5.0") + "%",
     "等级.2"},
    {"ProjectilesPlain", CharacterStatType::PROJECTILE_COUNT, 1.0f, 1, "弹药数量: " + Y("1") + " -> " + Y("2"), "等级.2"},
    {"HpInWholePercent", CharacterStatType::HP_MULTI, 0.1f, 3, "HP increase: " + Y("30") + "% -> " + Y("40") + "%",
     "等级.4"},
    {"ArmourInWholePercent", CharacterStatType::ARMOR_MULTI, 0.05f, 1, "减少伤害: " + Y("5") + "% -> " + Y("10") + "%",
     "等级.2"},
    {"CollectRange", CharacterStatType::COLLECT_RANGE_MULTI, 0.2f, 1, "收集范围: " + Y("20") + "% -> " + Y("40") + "%",
     "等级.2"},
    {"AoeRange", CharacterStatType::AOE_RANGE_MULTI, 0.1f, 1, "效果半径: " + Y("10") + "% -> " + Y("20") + "%",
     "等级.2"},
    {"Experience", CharacterStatType::EXP_MULTI, 0.1f, 2, "Exp increase: " + Y("20") + "% -> " + Y("30") + "%",
     "等级.3"},
    {"AnAbsoluteStatHasNoText", CharacterStatType::MAX_HP, 5.0f, 2, "", "等级.3"},
};

class PassiveCard : public ::testing::TestWithParam<PassiveCase> {};

TEST_P(PassiveCard, ShowsTheStatBeforeAndAfterThePickAndTheLevelItLeadsTo) {
    const PassiveCase& c = GetParam();
    SkillPassiveBoostAttribute skill;
    skill.characterStatType = c.type;
    skill.amountIncrease = c.amount;
    const SkillCardText text = PassiveCardText(skill, c.ownedLevel);
    EXPECT_EQ(text.description, c.description);
    EXPECT_EQ(text.level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Stats, PassiveCard, ::testing::ValuesIn(kPassiveCases),
                         [](const ::testing::TestParamInfo<PassiveCase>& info) { return info.param.name; });

// The sum is written without trailing zeros, so 100.0f gives "+100" and 12.5f keeps its fraction.
TEST(GoldCard, SaysThePlainSum) {
    EXPECT_EQ(GoldCardText(100.0f), "+100 Gold");
    EXPECT_EQ(GoldCardText(12.5f), "+12.5 Gold");
}

}  // namespace
