#pragma once
// The hero's stat record: absolute values and multipliers, added together from the
// hero's base stats, its level bonus, the two permanent upgrade families and the
// in-run bonuses. Reductions (cooldown, armour) compound; multipliers multiply.
#include <string>
#include <vector>

enum class CharacterStatType {
    MAX_HP = 0,
    SPEED = 1,
    ARMOR = 2,
    COLLECT_RANGE = 3,
    REGEN = 4,
    PROJECTILE_COUNT = 5,
    COOLDOWN = 6,
    DAMAGE_MULTI = 7,
    HP_MULTI = 8,
    SPEED_MULTI = 9,
    ARMOR_MULTI = 10,
    COLLECT_RANGE_MULTI = 11,
    AOE_RANGE_MULTI = 12,
    GOLD_MULTI = 13,
    EXP_MULTI = 14,
};
inline constexpr int kCharacterStatTypeCount = 15;

// The enumeration value's name ("DAMAGE_MULTI"); part of stored keys. Empty outside the range.
const char* CharacterStatTypeName(CharacterStatType type);
// The type named by text, or false when no type has that name.
bool CharacterStatTypeFromName(const std::string& name, CharacterStatType& out);

struct CharacterStat {
    float maxHP = 0;
    float speed = 0;
    float armor = 0;
    float collectRange = 0;
    float regen = 0;
    int projectileCount = 0;
    float coolDown = 0;
    float damageMulti = 1;
    float hpMulti = 1;
    float speedMulti = 1;
    float armorMulti = 0;
    float collectRangeMulti = 1;
    float aoeRangeMulti = 1;
    float goldMulti = 1;
    float expMulti = 1;

    // −1 for a type outside the enumeration.
    float get(CharacterStatType type) const;
    // PROJECTILE_COUNT truncates toward zero; a type outside the enumeration changes nothing.
    void set(CharacterStatType type, float value);
    CharacterStat GetAddedCharacterStat(const CharacterStat& other) const;
    // "NAME value\n" per type, in enumeration order.
    std::string parseToString() const;
};

enum class Ability {
    MaxHp = 0,
    Damage = 1,
    Gold = 2,
    Armor = 3,
    Speed = 4,
    Cooldown = 5,
    Regeneration = 6,
    Magnet = 7,
    XP = 8,
    radius = 9,
    ProjectileCount = 10,
};
const char* AbilityName(Ability ability);
bool AbilityFromName(const std::string& name, Ability& out);

// A hero's level table; the last entry is the max-level reward, never part of the level bonus.
struct CharacterBaseStat {
    int maxLevel = 10;
    std::vector<Ability> arrAbility;
    std::vector<CharacterStatType> abilityStatType;  // refilled by every getAbilityBuff
    std::vector<float> arrAbilityBuff;
    std::vector<int> arrAbilityLevelUnlock;

    // Entry i counts from stored level arrAbilityLevelUnlock[i] − 1, one buff step per level.
    // Entries that the parallel lists do not cover are skipped, with one error per call.
    CharacterStat getAbilityBuff(int level);
    static CharacterStatType getBuff(Ability ability);
    // Adds the last entry's bonus to the hero-shop upgrade family, for good.
    void UpgradeToMaxLevel();
};
