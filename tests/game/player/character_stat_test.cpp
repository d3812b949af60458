// The stat record's field access and addition rule, and a hero's level table.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/player/character_stat.h"

using T = CharacterStatType;

namespace {

// A record with every field away from its default, so a swapped or skipped field shows.
CharacterStat Busy() {
    CharacterStat s;
    // Values run 1.1, 1.2, 1.3 and so on in enum order. Starting above 1 keeps them clear of both
    // neutral values, 0 for sums and reductions and 1 for multipliers. The projectile count keeps
    // just the whole part of its value.
    for (int i = 0; i < kCharacterStatTypeCount; ++i) s.set(static_cast<T>(i), 0.1f * static_cast<float>(i + 1) + 1.0f);
    return s;
}

// Three rules are in play. Flat stats add, multipliers multiply, and the two reductions combine as
// 1 - (1 - a)(1 - b), so armor 0.2 and 0.3 give 1 - 0.8 * 0.7 = 0.44 and stay below full reduction
// as long as both inputs do.
TEST(PlayerCharacterStat, AddingFollowsEachFieldsRule) {
    const struct {
        T type;
        float a, b, sum;
    } cases[] = {
        {T::MAX_HP, 100, 20, 120},
        {T::SPEED, 5, 1.5f, 6.5f},
        {T::ARMOR, 2, 3, 5},
        {T::COLLECT_RANGE, 3, 0.5f, 3.5f},
        {T::REGEN, 1, 2, 3},
        {T::PROJECTILE_COUNT, 2, 3, 5},
        // Reductions compound: two halves leave a quarter.
        {T::COOLDOWN, 0.5f, 0.5f, 0.75f},
        {T::ARMOR_MULTI, 0.2f, 0.3f, 0.44f},
        {T::DAMAGE_MULTI, 1.2f, 1.5f, 1.8f},
        {T::HP_MULTI, 2, 1.5f, 3},
        {T::SPEED_MULTI, 1.1f, 2, 2.2f},
        {T::COLLECT_RANGE_MULTI, 0.5f, 3, 1.5f},
        {T::AOE_RANGE_MULTI, 1.25f, 2, 2.5f},
        {T::GOLD_MULTI, 1.1f, 1.1f, 1.21f},
        {T::EXP_MULTI, 3, 0.5f, 1.5f},
    };
    for (const auto& c : cases) {
        CharacterStat a, b;
        a.set(c.type, c.a);
        b.set(c.type, c.b);
        CharacterStat sum = a.GetAddedCharacterStat(b);
        EXPECT_NEAR(sum.get(c.type), c.sum, 1e-5f) << CharacterStatTypeName(c.type);
        EXPECT_FLOAT_EQ(a.get(c.type), c.a) << "inputs stay as they were";
        EXPECT_FLOAT_EQ(b.get(c.type), c.b);
        // Every other field keeps its neutral value.
        CharacterStat neutral;
        // Both inputs hold defaults here, so this also catches a rule applied to the wrong field:
        // adding two default multipliers instead of multiplying them would give 2, not 1.
        for (int i = 0; i < kCharacterStatTypeCount; ++i) {
            auto other = static_cast<T>(i);
            if (other == c.type) continue;
            EXPECT_FLOAT_EQ(sum.get(other), neutral.get(other)) << CharacterStatTypeName(other);
        }
    }
}

// Neutral means 0 for flat stats and reductions and 1 for multipliers: x + 0, 1 - (1 - x)(1 - 0)
// and x * 1 each give x back. Both operand orders are tried because the merge is a method on one
// of the records.
TEST(PlayerCharacterStat, TheDefaultRecordIsNeutralOnBothSides) {
    const CharacterStat busy = Busy();
    const CharacterStat neutral;
    for (const CharacterStat& sum : {busy.GetAddedCharacterStat(neutral), neutral.GetAddedCharacterStat(busy)}) {
        for (int i = 0; i < kCharacterStatTypeCount; ++i) {
            auto type = static_cast<T>(i);
            EXPECT_FLOAT_EQ(sum.get(type), busy.get(type)) << CharacterStatTypeName(type);
        }
    }
    EXPECT_EQ(neutral.damageMulti, 1);
    EXPECT_EQ(neutral.armorMulti, 0) << "damage reduction starts at none";
    EXPECT_EQ(neutral.coolDown, 0);
}

// The setter takes a float even for the whole-number field. The negative case tells truncation
// from rounding down, which would turn -2.9 into -3.
TEST(PlayerCharacterStat, ProjectileCountTruncatesTowardZeroAndUnknownTypesAreIgnored) {
    CharacterStat s;
    s.set(T::PROJECTILE_COUNT, 2.9f);
    EXPECT_EQ(s.projectileCount, 2);
    s.set(T::PROJECTILE_COUNT, -2.9f);
    EXPECT_EQ(s.projectileCount, -2);

    const CharacterStat before = Busy();
    CharacterStat after = before;
    // The count is the first value past the last type and -1 lies just before the first, so both
    // ends of the range are probed. Neither write may spill into a real field.
    after.set(static_cast<T>(kCharacterStatTypeCount), 42);
    after.set(static_cast<T>(-1), 42);
    for (int i = 0; i < kCharacterStatTypeCount; ++i)
        EXPECT_EQ(after.get(static_cast<T>(i)), before.get(static_cast<T>(i)));
    // Reading an unknown type yields -1, which is a marker and not a stored value; the 42 written
    // above went nowhere.
    EXPECT_EQ(after.get(static_cast<T>(kCharacterStatTypeCount)), -1);
}

// Each line is the type name, a space, the value and a newline, with whole values printed without
// decimals. Changing the enum order or a type name changes this text.
TEST(PlayerCharacterStat, ParseToStringListsEveryTypeInOrder) {
    CharacterStat s;
    s.maxHP = 150;
    s.projectileCount = 3;
    const std::string text = s.parseToString();
    // Searching backwards from position 0 can match just at the very start, so this is a prefix
    // check.
    EXPECT_EQ(text.rfind("MAX_HP 150\nSPEED 0\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nPROJECTILE_COUNT 3\nCOOLDOWN 0\nDAMAGE_MULTI 1\n"), std::string::npos) << text;
    // The expected last line is 12 characters long including its newline, so the text must end
    // right after it.
    EXPECT_EQ(text.substr(text.size() - 12), "EXP_MULTI 1\n");
}

// The fallback for an unknown ability is the health multiplier, the same stat ability 0 maps to,
// and not the flat MAX_HP. Values 11 and -1 sit just outside the known range 0 to 10.
TEST(PlayerCharacterBaseStat, EachAbilityRaisesItsStatAndAnythingElseRaisesMaxHp) {
    const struct {
        int ability;
        T stat;
    } cases[] = {
        {0, T::HP_MULTI},          {1, T::DAMAGE_MULTI},        {2, T::GOLD_MULTI},       {3, T::ARMOR_MULTI},
        {4, T::SPEED_MULTI},       {5, T::COOLDOWN},            {6, T::REGEN},            {7, T::COLLECT_RANGE_MULTI},
        {8, T::EXP_MULTI},         {9, T::AOE_RANGE_MULTI},     {10, T::PROJECTILE_COUNT}, {11, T::HP_MULTI},
        {-1, T::HP_MULTI},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CharacterBaseStat::getBuff(static_cast<Ability>(c.ability)), c.stat) << c.ability;
}

// UpgradeToMaxLevel writes to the preference store, so each test starts on an empty in-memory one
// and leaves an empty one behind; a reward granted in one test would otherwise add to the next.
class LevelTable : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::UseMemoryStore(); }
    void TearDown() override { engine::PlayerPrefs::UseMemoryStore(); }

    // Damage 0.1 from level 1, Speed 0.05 from level 3, Gold 0.5 as the max-level reward.
    static CharacterBaseStat Table() {
        CharacterBaseStat t;
        // The three lists are parallel: index i names an ability, its buff per step and its unlock
        // level. The last index is special, since it holds the reward and is left out of the
        // per-level buff.
        t.arrAbility = {Ability::Damage, Ability::Speed, Ability::Gold};
        t.arrAbilityBuff = {0.1f, 0.05f, 0.5f};
        t.arrAbilityLevelUnlock = {1, 3, 9};
        return t;
    }
};

using PlayerLevelTable = LevelTable;

// An entry counts once level + 1 reaches its unlock, and then adds buff * (level - unlock + 2).
// Speed at level 2 gives 0.05 * 1, so 1.05; damage at level 9 gives 0.1 * 10, so 2.0. Gold stays
// at 1 even at its own unlock level.
TEST_F(PlayerLevelTable, EntriesStartOneLevelBeforeTheirUnlockAndTheLastNeverCounts) {
    const struct {
        int level;
        float damage, speed;
    } cases[] = {
        {0, 1.1f, 1}, {1, 1.2f, 1}, {2, 1.3f, 1.05f}, {3, 1.4f, 1.1f}, {9, 2.0f, 1.4f},
    };
    CharacterBaseStat table = Table();
    for (const auto& c : cases) {
        CharacterStat buff = table.getAbilityBuff(c.level);
        EXPECT_NEAR(buff.damageMulti, c.damage, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(buff.speedMulti, c.speed, 1e-5f) << "level " << c.level;
        EXPECT_EQ(buff.goldMulti, 1) << "level " << c.level;
    }
    // Five calls on the same table still leave three entries, so the list is not extended per
    // call. The assert stops the test before the indexing below could run past the end.
    ASSERT_EQ(table.abilityStatType.size(), 3u);
    EXPECT_EQ(table.abilityStatType[0], T::DAMAGE_MULTI);
    EXPECT_EQ(table.abilityStatType[1], T::SPEED_MULTI);
}

// At level 3 the two damage entries have four steps each, giving 0.4 and 0.8 on top of 1. That
// makes 2.2, where multiplying 1.4 by 1.8 would give 2.52. The projectile entry has three steps of
// 1.
TEST_F(PlayerLevelTable, EntriesOnTheSameStatAddEvenForMultipliers) {
    CharacterBaseStat t;
    t.arrAbility = {Ability::Damage, Ability::Damage, Ability::ProjectileCount, Ability::MaxHp};
    t.arrAbilityBuff = {0.1f, 0.2f, 1.0f, 9.0f};
    t.arrAbilityLevelUnlock = {1, 1, 2, 1};
    CharacterStat buff = t.getAbilityBuff(3);
    EXPECT_NEAR(buff.damageMulti, 1.0f + 0.4f + 0.8f, 1e-5f) << "added, not multiplied";
    EXPECT_EQ(buff.projectileCount, 3);
    EXPECT_EQ(buff.hpMulti, 1) << "the max-level reward stays out";
}

// Speed has a buff but no unlock level and regeneration has neither, yet one error covers the
// whole table. Damage is complete and gets five steps at level 4, so 1 + 0.5.
TEST_F(PlayerLevelTable, ShortParallelListsAreReportedOnceAndTheirEntriesSkipped) {
    CharacterBaseStat t;
    t.arrAbility = {Ability::Damage, Ability::Speed, Ability::Regeneration, Ability::Gold};
    t.arrAbilityBuff = {0.1f, 0.05f};
    t.arrAbilityLevelUnlock = {1};
    engine::LogCapture log;
    CharacterStat buff = t.getAbilityBuff(4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "level table"), 1u);
    EXPECT_NEAR(buff.damageMulti, 1.5f, 1e-5f) << "complete entries still count";
    EXPECT_EQ(buff.speedMulti, 1);
    EXPECT_EQ(buff.regen, 0);
}

TEST_F(PlayerLevelTable, UpgradeToMaxLevelAddsTheLastBuffToTheHeroShopFamily) {
    // A stored amount is put in first to show that the reward adds to it, 0.25 + 0.5 = 0.75,
    // instead of replacing it.
    SDKPlayerPrefs::SetFloat("SHOP_HERO_GOLD_MULTI_decimal", 0.25f);
    CharacterBaseStat table = Table();
    table.UpgradeToMaxLevel();
    EXPECT_FLOAT_EQ(SDKPlayerPrefs::GetFloat("SHOP_HERO_GOLD_MULTI_decimal"), 0.75f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MENU_GOLD_MULTI_decimal"));
}

TEST_F(PlayerLevelTable, UpgradeToMaxLevelWithoutAnEntryOrItsBuffGrantsNothing) {
    CharacterBaseStat empty;
    CharacterBaseStat noBuff = Table();
    // Three abilities with a single buff leave the last entry without an amount, while the empty
    // table has no last entry at all.
    noBuff.arrAbilityBuff = {0.1f};
    for (CharacterBaseStat* t : {&empty, &noBuff}) {
        engine::LogCapture log;
        t->UpgradeToMaxLevel();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SHOP_HERO_GOLD_MULTI_decimal"));
    // The health key is checked too because getBuff falls back to that stat, so a grant made
    // without a valid ability would show up here.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SHOP_HERO_HP_MULTI_decimal"));
}

}  // namespace
