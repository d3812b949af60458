/*
 * Turns the skill's current level into one stat of the run. Activate fetches the hero's stats,
 * searched for until found and then kept, and switches on characterStatType to pick the field of
 * the in-run record. Each value is worked out from the level and assigned, not added, so a second
 * call at the same level leaves the same number.
 */
#include "game/skills/skill_passive_boost_attribute.h"

#include "engine/core/object_api.h"

HeroStats* SkillPassiveBoostAttribute::Stats() {
    if (!stats_) stats_ = engine::FindObjectOfType<HeroStats>();
    return stats_.get();
}

void SkillPassiveBoostAttribute::Activate() {
    // A level above maxLevel writes nothing, so the stat keeps what the last level within the
    // limit gave it.
    if (level > maxLevel) return;
    HeroStats* run = Stats();
    if (!run) return;
    CharacterStat& s = run->InRunStats();
    const float a = amountIncrease;
    const float L = static_cast<float>(level);
    switch (characterStatType) {
        case CharacterStatType::REGEN:
            s.regen = a * L;
            break;
        case CharacterStatType::PROJECTILE_COUNT:
            // Only whole extra projectiles count: 1.9 per level gives 1 per level.
            s.projectileCount = static_cast<int>(a) * level;
            break;
        case CharacterStatType::COOLDOWN:
            s.coolDown = a * L;
            break;
        case CharacterStatType::DAMAGE_MULTI:
            // The boost is a share on top of 1: 0.1 per level at level 3 gives 1.3.
            s.damageMulti = a * L + 1;
            break;
        case CharacterStatType::HP_MULTI:
            s.hpMulti = a * L + 1;
            // Re-activation after every pick must not heal again: only a level gained does.
            if (level > healedForLevel_) {
                healedForLevel_ = level;
                // Negative damage heals: with a = 0.1 and a maximum of 200 HP this passes -10.
                run->TakeDamage(-0.5f * a * run->GetMaxHP(), true);
            }
            break;
        case CharacterStatType::SPEED_MULTI:
            s.speedMulti = a * L + 1;
            run->ApplyMoveSpeed();
            break;
        case CharacterStatType::ARMOR_MULTI:
            // The in-run armour multiplier starts at 0, so no + 1.
            s.armorMulti = a * L;
            break;
        case CharacterStatType::COLLECT_RANGE_MULTI:
            s.collectRangeMulti = a * L + 1;
            break;
        case CharacterStatType::AOE_RANGE_MULTI:
            s.aoeRangeMulti = a * L + 1;
            break;
        case CharacterStatType::GOLD_MULTI:
            s.goldMulti = a * L + 1;
            break;
        case CharacterStatType::EXP_MULTI:
            s.expMulti = a * L + 1;
            break;
        case CharacterStatType::MAX_HP:
        case CharacterStatType::SPEED:
        case CharacterStatType::ARMOR:
        case CharacterStatType::COLLECT_RANGE:
            break;
    }
}
