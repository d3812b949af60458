/*
 * Maps stats and abilities to and from their names, reads and writes a stat by its type, combines
 * two stat sets, and works out what a hero's level table grants. Abilities reach stats through
 * getBuff, which both level functions use. All but the last table entry build up a CharacterStat
 * by level in getAbilityBuff, while the last is added to the stored preferences by
 * UpgradeToMaxLevel. The name tables are indexed by enum value, so their order must follow the
 * enums.
 */
#include "game/player/character_stat.h"

#include <cmath>
#include <cstdio>

#include "engine/log/log.h"
#include "game/persistence/sdk_player_prefs.h"
#include "game/player/global_stat_data.h"

namespace {

// A name left out at the end would compile as a null pointer, which the lookup would then compare
// with a string; add a name with each new stat type.
constexpr const char* kStatNames[kCharacterStatTypeCount] = {
    "MAX_HP",      "SPEED",    "ARMOR",      "COLLECT_RANGE",       "REGEN",           "PROJECTILE_COUNT",
    "COOLDOWN",    "DAMAGE_MULTI", "HP_MULTI", "SPEED_MULTI",       "ARMOR_MULTI",     "COLLECT_RANGE_MULTI",
    "AOE_RANGE_MULTI", "GOLD_MULTI", "EXP_MULTI",
};

// The two lookups below use a literal 11 for this table's length, so a new ability means changing
// both. Matching is exact, including the lower-case "radius".
constexpr const char* kAbilityNames[] = {"MaxHp", "Damage", "Gold",   "Armor", "Speed",          "Cooldown",
                                         "Regeneration", "Magnet", "XP", "radius", "ProjectileCount"};

// Joins two fractional reductions so that each acts on what the other leaves: 0.2 and 0.5 give 1 -
// 0.8 * 0.5 = 0.6, not 0.7. Zero is neutral, and two values below 1 stay below 1 in exact
// arithmetic.
float Compound(float a, float b) { return 1.0f - (1.0f - a) * (1.0f - b); }

}  // namespace

const char* CharacterStatTypeName(CharacterStatType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kCharacterStatTypeCount ? kStatNames[i] : "";
}

// On an unknown name out keeps its old value, so callers must check the result before using it.
bool CharacterStatTypeFromName(const std::string& name, CharacterStatType& out) {
    for (int i = 0; i < kCharacterStatTypeCount; ++i) {
        if (name == kStatNames[i]) {
            out = static_cast<CharacterStatType>(i);
            return true;
        }
    }
    return false;
}

const char* AbilityName(Ability ability) {
    int i = static_cast<int>(ability);
    return i >= 0 && i < 11 ? kAbilityNames[i] : "";
}

bool AbilityFromName(const std::string& name, Ability& out) {
    for (int i = 0; i < 11; ++i) {
        if (name == kAbilityNames[i]) {
            out = static_cast<Ability>(i);
            return true;
        }
    }
    return false;
}

float CharacterStat::get(CharacterStatType type) const {
    switch (type) {
        case CharacterStatType::MAX_HP: return maxHP;
        case CharacterStatType::SPEED: return speed;
        case CharacterStatType::ARMOR: return armor;
        case CharacterStatType::COLLECT_RANGE: return collectRange;
        case CharacterStatType::REGEN: return regen;
        case CharacterStatType::PROJECTILE_COUNT: return static_cast<float>(projectileCount);
        case CharacterStatType::COOLDOWN: return coolDown;
        case CharacterStatType::DAMAGE_MULTI: return damageMulti;
        case CharacterStatType::HP_MULTI: return hpMulti;
        case CharacterStatType::SPEED_MULTI: return speedMulti;
        case CharacterStatType::ARMOR_MULTI: return armorMulti;
        case CharacterStatType::COLLECT_RANGE_MULTI: return collectRangeMulti;
        case CharacterStatType::AOE_RANGE_MULTI: return aoeRangeMulti;
        case CharacterStatType::GOLD_MULTI: return goldMulti;
        case CharacterStatType::EXP_MULTI: return expMulti;
    }
    // Reached only for a value outside the enum. A stat can itself hold -1, so this is no reliable
    // error mark.
    return -1.0f;
}

void CharacterStat::set(CharacterStatType type, float value) {
    switch (type) {
        case CharacterStatType::MAX_HP: maxHP = value; break;
        case CharacterStatType::SPEED: speed = value; break;
        case CharacterStatType::ARMOR: armor = value; break;
        case CharacterStatType::COLLECT_RANGE: collectRange = value; break;
        case CharacterStatType::REGEN: regen = value; break;
        // The conversion drops the fraction, so 2.9 is stored as 2; a value that fails the check
        // becomes 0 rather than keeping the old count.
        case CharacterStatType::PROJECTILE_COUNT:
            // Out-of-range and NaN values would be undefined as an int conversion.
            projectileCount = std::isfinite(value) && std::fabs(value) < 2.0e9f ? static_cast<int>(value) : 0;
            break;
        case CharacterStatType::COOLDOWN: coolDown = value; break;
        case CharacterStatType::DAMAGE_MULTI: damageMulti = value; break;
        case CharacterStatType::HP_MULTI: hpMulti = value; break;
        case CharacterStatType::SPEED_MULTI: speedMulti = value; break;
        case CharacterStatType::ARMOR_MULTI: armorMulti = value; break;
        case CharacterStatType::COLLECT_RANGE_MULTI: collectRangeMulti = value; break;
        case CharacterStatType::AOE_RANGE_MULTI: aoeRangeMulti = value; break;
        case CharacterStatType::GOLD_MULTI: goldMulti = value; break;
        case CharacterStatType::EXP_MULTI: expMulti = value; break;
    }
}

// Flat stats and the projectile count add up, cooldown and the armour multiplier compound as
// reductions, and the remaining multipliers multiply. Neutral values therefore differ: 0 for the
// first two groups, 1 for the last. Neither operand changes.
CharacterStat CharacterStat::GetAddedCharacterStat(const CharacterStat& o) const {
    CharacterStat r;
    r.maxHP = maxHP + o.maxHP;
    r.speed = speed + o.speed;
    r.armor = armor + o.armor;
    r.collectRange = collectRange + o.collectRange;
    r.regen = regen + o.regen;
    r.projectileCount = projectileCount + o.projectileCount;
    r.coolDown = Compound(coolDown, o.coolDown);
    r.damageMulti = damageMulti * o.damageMulti;
    r.hpMulti = hpMulti * o.hpMulti;
    r.speedMulti = speedMulti * o.speedMulti;
    r.armorMulti = Compound(armorMulti, o.armorMulti);
    r.collectRangeMulti = collectRangeMulti * o.collectRangeMulti;
    r.aoeRangeMulti = aoeRangeMulti * o.aoeRangeMulti;
    r.goldMulti = goldMulti * o.goldMulti;
    r.expMulti = expMulti * o.expMulti;
    return r;
}

std::string CharacterStat::parseToString() const {
    std::string out;
    char buf[64];
    for (int i = 0; i < kCharacterStatTypeCount; ++i) {
        auto type = static_cast<CharacterStatType>(i);
        // The longest name has 19 characters and %g prints a float in about a dozen, so a line
        // fits the buffer with room to spare.
        std::snprintf(buf, sizeof buf, "%s %g\n", kStatNames[i], static_cast<double>(get(type)));
        out += buf;
    }
    return out;
}

CharacterStatType CharacterBaseStat::getBuff(Ability ability) {
    switch (ability) {
        case Ability::Damage: return CharacterStatType::DAMAGE_MULTI;
        case Ability::Gold: return CharacterStatType::GOLD_MULTI;
        case Ability::Armor: return CharacterStatType::ARMOR_MULTI;
        case Ability::Speed: return CharacterStatType::SPEED_MULTI;
        case Ability::Cooldown: return CharacterStatType::COOLDOWN;
        case Ability::Regeneration: return CharacterStatType::REGEN;
        case Ability::Magnet: return CharacterStatType::COLLECT_RANGE_MULTI;
        case Ability::XP: return CharacterStatType::EXP_MULTI;
        case Ability::radius: return CharacterStatType::AOE_RANGE_MULTI;
        case Ability::ProjectileCount: return CharacterStatType::PROJECTILE_COUNT;
        // MaxHp leaves the switch and shares the fallback below, so it raises the HP multiplier,
        // not the flat maxHP, as would a value outside the enum.
        case Ability::MaxHp: break;
    }
    return CharacterStatType::HP_MULTI;
}

// Sums the bonuses unlocked at this level on top of a default CharacterStat, and refills
// abilityStatType as a side effect. Entries naming the same stat accumulate.
CharacterStat CharacterBaseStat::getAbilityBuff(int level) {
    CharacterStat buff;
    abilityStatType.assign(arrAbility.size(), CharacterStatType{});
    bool reported = false;
    // The last entry is the max-level reward and never part of the level bonus.
    for (std::size_t i = 0; i + 1 < arrAbility.size(); ++i) {
        CharacterStatType type = getBuff(arrAbility[i]);
        // Recorded before the length check, so entries skipped for a missing buff or unlock level
        // still get their type; the last slot keeps the enum's zero value.
        abilityStatType[i] = type;
        if (i >= arrAbilityBuff.size() || i >= arrAbilityLevelUnlock.size()) {
            if (!reported) {
                engine::Debug::LogError(engine::StrFormat(
                    "CharacterBaseStat: hero level table has %zu abilities but %zu buffs and %zu unlock levels; "
                    "entries without both are skipped",
                    arrAbility.size(), arrAbilityBuff.size(), arrAbilityLevelUnlock.size()));
                reported = true;
            }
            continue;
        }
        int unlock = arrAbilityLevelUnlock[i];
        // An entry first counts when level + 1 equals its unlock level, with one step, and gains a
        // step per level after that. For unlock 3, level 2 gives 1 step and level 4 gives 4 + 2 -
        // 3 = 3, so a buff of 0.1 adds 0.3.
        if (level + 1 >= unlock) {
            float steps = static_cast<float>(level + 2 - unlock);
            buff.set(type, buff.get(type) + arrAbilityBuff[i] * steps);
        }
    }
    return buff;
}

// Adds the table's last reward to the stored shop-hero value for its stat. Each call adds it again
// and nothing here remembers an earlier grant, so the caller must call once per reward.
void CharacterBaseStat::UpgradeToMaxLevel() {
    // Checked up front because back() needs a non-empty table and the reward's buff sits at the
    // last ability's index.
    if (arrAbility.empty() || arrAbilityBuff.size() < arrAbility.size()) {
        engine::Debug::LogError(engine::StrFormat(
            "CharacterBaseStat.UpgradeToMaxLevel: hero level table has %zu abilities and %zu buffs; no max-level "
            "reward granted",
            arrAbility.size(), arrAbilityBuff.size()));
        return;
    }
    CharacterStatType type = getBuff(arrAbility.back());
    std::string key = GlobalStatData::Key(GlobalStatSource::SHOP_HERO, type);
    // Indexed by the ability count, not by the buff table's own end, so surplus buffs are ignored.
    // A key not stored yet counts as 0.
    SDKPlayerPrefs::SetFloat(key, SDKPlayerPrefs::GetFloat(key, 0.0f) + arrAbilityBuff[arrAbility.size() - 1]);
}
