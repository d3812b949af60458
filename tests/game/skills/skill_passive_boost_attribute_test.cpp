// Passive boosts in a real run: what each stat type writes into the run's in-run stats,
// the run's floors on top, and the HP boost's heal, once per level gained.
#include <gtest/gtest.h>

#include <string>

#include "game/player/player_movement.h"
#include "tests/game/skills/skill_test_support.h"

namespace {

using PassiveBoost = SkillRun;

// One row: a passive of this type and amount picked this many times on a plain run, and the value
// its stat must then hold.
struct BoostCase {
    CharacterStatType type;
    float amount;
    int picks;
    float expected;  // the in-run stat afterwards
};

// Each row clears the owned skills and the in-run stats, adds its own passive and picks it.
// Multipliers come out as 1 + amount × level, so 0.1 at level 5 gives 1.5. A projectile amount
// loses its fraction before it is multiplied: 1.9 at level 2 is 1 × 2 = 2, and 0.9 stays 0 at any
// level.
TEST_F(PassiveBoost, EachStatTypeWritesItsInRunStatForTheLevelReached) {
    // Untouched defaults, used both to check the other stats and as the expected value of the last
    // four rows, whose types write nothing.
    const CharacterStat fresh;
    const BoostCase cases[] = {
        {CharacterStatType::DAMAGE_MULTI, 0.1f, 1, 1.1f},
        {CharacterStatType::DAMAGE_MULTI, 0.1f, 5, 1.5f},
        {CharacterStatType::DAMAGE_MULTI, 0.1f, 9, 1.5f},  // held at its last level
        {CharacterStatType::PROJECTILE_COUNT, 1.9f, 2, 2.0f},
        {CharacterStatType::PROJECTILE_COUNT, 0.9f, 3, 0.0f},
        {CharacterStatType::PROJECTILE_COUNT, 1.0f, 3, 3.0f},
        {CharacterStatType::REGEN, 0.5f, 3, 1.5f},
        {CharacterStatType::COOLDOWN, 0.1f, 2, 0.2f},
        {CharacterStatType::HP_MULTI, 0.1f, 2, 1.2f},
        {CharacterStatType::SPEED_MULTI, 0.25f, 1, 1.25f},
        {CharacterStatType::ARMOR_MULTI, 0.1f, 2, 0.2f},  // the in-run armour starts at 0: no + 1
        {CharacterStatType::COLLECT_RANGE_MULTI, 0.25f, 2, 1.5f},
        {CharacterStatType::AOE_RANGE_MULTI, 0.2f, 2, 1.4f},
        {CharacterStatType::GOLD_MULTI, 0.5f, 1, 1.5f},
        {CharacterStatType::EXP_MULTI, 0.1f, 3, 1.3f},
        {CharacterStatType::MAX_HP, 5.0f, 2, fresh.maxHP},
        {CharacterStatType::SPEED, 5.0f, 2, fresh.speed},
        {CharacterStatType::ARMOR, 5.0f, 2, fresh.armor},
        {CharacterStatType::COLLECT_RANGE, 5.0f, 2, fresh.collectRange},
    };
    // Passive appends a template to the pool for each row, so each row needs an id of its own for
    // AddSkill to pick the right one.
    int id = 10;
    for (const BoostCase& c : cases) {
        SCOPED_TRACE(std::string(CharacterStatTypeName(c.type)) + " by " + std::to_string(c.amount) + ", " +
                     std::to_string(c.picks) + " picks");
        skills()->ResetSkill();
        pc()->gameplayStats = CharacterStat{};
        Passive(++id, c.type, c.amount, 5);
        for (int i = 0; i < c.picks; ++i) skills()->AddSkill(id);
        EXPECT_NEAR(pc()->gameplayStats.get(c.type), c.expected, 1e-5f);
        // The other stats are compared exactly, not within a tolerance, because a boost must not
        // write them at all.
        for (int t = 0; t < kCharacterStatTypeCount; ++t) {
            const auto other = static_cast<CharacterStatType>(t);
            if (other == c.type) continue;
            EXPECT_EQ(pc()->gameplayStats.get(other), fresh.get(other)) << CharacterStatTypeName(other);
        }
    }
}

TEST_F(PassiveBoost, AtItsLastLevelABoostIsNoLongerOfferedAndAboveItWritesNothing) {
    Passive(1, CharacterStatType::DAMAGE_MULTI, 0.1f, 5);
    for (int i = 0; i < 5; ++i) skills()->AddSkill(1);
    EXPECT_TRUE(skills()->FindPlayerSkill(1)->IsMax());
    // The pool holds only this passive, so once it is at its last level a draw of three has
    // nothing left to give.
    EXPECT_TRUE(skills()->getNextSkillList(3).empty());
    // A value no level of this boost would write: level 5 gives 1.5 and level 6 would give 1.6, so
    // a 7 that survives proves nothing was written.
    pc()->gameplayStats.damageMulti = 7;
    skills()->FindPlayerSkill(1)->level = 6;  // past maxLevel
    skills()->ReActiveAllSkill();
    EXPECT_EQ(pc()->gameplayStats.damageMulti, 7.0f);
}

// Both rates are 1 minus the boosted stat, held at 0.2 or above. Two picks of 0.15 armour leave 1
// − 0.3 = 0.7.
TEST_F(PassiveBoost, TheRunFloorsCooldownAndArmourBoostsAtOneFifth) {
    struct Case {
        CharacterStatType type;
        float amount;
        int picks;
        float rate;  // GetCooldownRate or GetDamageReduction
    };
    const Case cases[] = {
        {CharacterStatType::COOLDOWN, 0.1f, 3, 0.7f},
        {CharacterStatType::COOLDOWN, 0.3f, 3, 0.2f},  // 1 − 0.9 would be 0.1
        {CharacterStatType::ARMOR_MULTI, 0.15f, 2, 0.7f},
        {CharacterStatType::ARMOR_MULTI, 0.2f, 5, 0.2f},  // 1 − 1 would be 0
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CharacterStatTypeName(c.type)) + " by " + std::to_string(c.amount));
        skills()->ResetSkill();
        pc()->gameplayStats = CharacterStat{};
        Passive(++id, c.type, c.amount, 5);
        for (int i = 0; i < c.picks; ++i) skills()->AddSkill(id);
        const float rate =
            c.type == CharacterStatType::COOLDOWN ? pc()->GetCooldownRate() : pc()->GetDamageReduction();
        EXPECT_NEAR(rate, c.rate, 1e-5f);
    }
    // An active skill's cooldown follows: 3 s at the floor is 0.6 s.
    skills()->ResetSkill();
    pc()->gameplayStats = CharacterStat{};
    Active(50, 10, 3.0f);
    Passive(51, CharacterStatType::COOLDOWN, 0.3f, 5);
    skills()->AddSkill(50);
    // The boost is picked after the active skill is already owned, so the check covers a cooldown
    // that changes under an existing skill.
    PickTo(51, 3);
    EXPECT_NEAR(Owned<ActiveSkill>(50)->TrueCooldown(), 0.6f, 1e-5f);
}

// Each boost writes its own full value and does not add to what is there. Three levels of 0.5 give
// 2.5; one level of the second then leaves 1.1, not 2.6.
TEST_F(PassiveBoost, BoostsOfOneStatOverwriteEachOtherTheLastReActivatedWins) {
    Passive(1, CharacterStatType::GOLD_MULTI, 0.5f, 5);
    Passive(2, CharacterStatType::GOLD_MULTI, 0.1f, 5);
    skills()->AddSkill(1);
    PickTo(1, 3);
    EXPECT_NEAR(pc()->gameplayStats.goldMulti, 2.5f, 1e-5f);
    skills()->AddSkill(2);
    EXPECT_NEAR(pc()->gameplayStats.goldMulti, 1.1f, 1e-5f);
}

TEST_F(PassiveBoost, AnHpBoostHealsOnceForEachLevelItGainsNotOnEveryOtherPick) {
    Passive(1, CharacterStatType::HP_MULTI, 0.2f, 5);
    Active(2);
    Passive(3);
    PlayerController* p = pc();
    // Low enough that no heal here reaches the maximum, so the cap cannot hide a second heal.
    p->_currentHP = 40;

    skills()->AddSkill(1);  // max 120; heals 0.5 × 0.2 × 120 once, though re-activated too
    EXPECT_NEAR(p->GetMaxHP(), 120.0f, 1e-4f);
    EXPECT_NEAR(p->_currentHP, 52.0f, 1e-4f);
    skills()->AddSkill(2);
    skills()->AddSkill(3);
    skills()->AddSkill(2);
    skills()->ReActiveAllSkill();
    EXPECT_NEAR(p->_currentHP, 52.0f, 1e-4f) << "other picks and re-activations do not heal";
    skills()->AddSkill(1);  // level 2: max 140, heals 14
    EXPECT_NEAR(p->GetMaxHP(), 140.0f, 1e-4f);
    EXPECT_NEAR(p->_currentHP, 66.0f, 1e-4f);
}

TEST_F(PassiveBoost, AnHpBoostsHealIsPureAndCappedAtTheMaximum) {
    Passive(1, CharacterStatType::HP_MULTI, 0.5f, 5);
    PlayerController* p = pc();
    // The heal is half the amount times the new maximum, 0.5 × 0.5 × 150 = 37.5, and all of it
    // must arrive.
    p->playerStats.armorMulti = 0.5f;  // would halve a heal that went through armour
    p->_currentHP = 10;
    skills()->AddSkill(1);  // max 150, heals 37.5
    EXPECT_NEAR(p->_currentHP, 47.5f, 1e-4f);
    p->_currentHP = 180;
    skills()->AddSkill(1);  // max 200, heals 50, capped
    EXPECT_NEAR(p->_currentHP, 200.0f, 1e-4f);
}

// SetUp gives a base speed of 5. Two levels make 5 × 1.4 = 7, not the 7.2 that compounding would
// give.
TEST_F(PassiveBoost, ASpeedBoostActsOnTheHerosMovementAtOnce) {
    Passive(1, CharacterStatType::SPEED_MULTI, 0.2f, 5);
    skills()->AddSkill(1);
    EXPECT_NEAR(pc()->playerMovement->speed, 6.0f, 1e-4f);
    skills()->AddSkill(1);
    EXPECT_NEAR(pc()->playerMovement->speed, 7.0f, 1e-4f);
}

}  // namespace
