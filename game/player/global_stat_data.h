#pragma once
// A family of permanent stat upgrades (bought in the menu, or earned in the hero
// shop). Stored: one float per (source, stat) under "{SOURCE}_{STAT}_decimal",
// the amount on top of the authored defaults.
#include <string>

#include "engine/core/component.h"
#include "game/player/character_stat.h"

enum class GlobalStatSource { MENU = 0, SHOP_HERO = 1 };
const char* GlobalStatSourceName(GlobalStatSource source);

class GlobalStatData : public engine::Behaviour {
public:
    GlobalStatSource source = GlobalStatSource::MENU;
    CharacterStat deafaultStat;

    static std::string Key(GlobalStatSource source, CharacterStatType type);
    float GetGlobalStat(CharacterStatType statType, bool addedDefValue) const;
    void SetGlobalStat(CharacterStatType statType, float value);
    CharacterStat GetCharacterStatSet() const;
};
