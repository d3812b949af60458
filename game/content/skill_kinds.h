#pragma once
// The skills as authored in assets/skills.json, and the kinds of active skill the
// game knows: each kind names the projectile values its template takes, the tables
// its class cannot do without, and the builder that makes its template.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "game/player/character_stat.h"

class ActiveSkill;
struct EffectTemplates;

// One active skill template: its class comes from `kind`.
struct ActiveSkillDef {
    std::string name;  // the template's name, as the lists refer to it
    std::string kind;  // "lightning_chain", "fire_ball", ... (see AllSkillKinds)
    int id = 0;
    std::string skillName;
    std::string skillDescription;
    std::string iconSkill;
    std::vector<float> dmg, dps, speed, aoe, cooldown, duration;
    std::vector<int> projectileCount, pierceCount;
    // The projectile template's own values ("bulletSpeed", "strikeDownTime", ...): every
    // name the kind lists, its default where the file leaves it out.
    std::map<std::string, float> bullet;
    engine::Color color = engine::Color::White();  // the projectile's main colour
};

// One passive skill template.
struct PassiveSkillDef {
    std::string name;
    int id = 0;
    std::string skillName;
    std::string skillDescription;
    std::string iconSkill;
    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    int maxLevel = 5;
    float amountIncrease = 0.1f;
};

struct SkillKind {
    // The projectile values its template takes, with their defaults; each must be > 0.
    std::vector<std::pair<std::string, float>> bulletValues;
    // The tables its class reads where a 0 breaks it ("projectileCount", "duration", ...).
    std::vector<std::string> positiveTables;
    // Makes the skill template with its projectile template; def is checked already.
    ActiveSkill* (*build)(const ActiveSkillDef& def, const EffectTemplates& fx) = nullptr;
};

using SkillKinds = std::map<std::string, SkillKind>;

// The twelve kinds by the names skills.json uses, in the order of the skill classes
// (Skill1LightningChain ... Skill12Meteor). A kind named here but missing from
// AllSkillKinds() is one whose class is not built into the game yet.
inline constexpr int kActiveSkillKindCount = 12;
inline constexpr const char* kActiveSkillKindNames[kActiveSkillKindCount] = {
    "lightning_chain", "fire_ball", "black_hole", "homing_missile", "lightning_strike", "ice_blast",
    "ice_wave",        "tornado",   "invincibility", "explosive_rocket", "missiles", "meteor"};
inline bool IsActiveSkillKindName(const std::string& kind) {
    for (const char* name : kActiveSkillKindNames) {
        if (kind == name) return true;
    }
    return false;
}

// Every kind, by the name skills.json uses.
const SkillKinds& AllSkillKinds();
// The family in two files: missiles, orbs and frost (fire ball, homing missile, ice blast,
// ice aura, shield, piercing missiles), then lightning, vortices and blasts (lightning
// chain, black hole, lightning strike, tornado, explosive rocket, meteor).
void AddMissileOrbFrostKinds(SkillKinds& kinds);
void AddLightningVortexBlastKinds(SkillKinds& kinds);
