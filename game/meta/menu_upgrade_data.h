#pragma once
// One authored stat upgrade of the main menu (assets/upgrades.json): the stat it raises,
// the gain per level (a fraction: 0.05 is five per cent), the gold price of the first level
// and the price added per level bought, and an optional top level.
#include <string>

#include "game/player/character_stat.h"

struct MenuUpgradeDef {
    CharacterStatType characterStatType = CharacterStatType::DAMAGE_MULTI;
    std::string label;  // what the button calls the stat
    float IncreaseAmount = 0;
    int priceBaseUpgGold = 0;
    int priceIncreaseUpgGold = 0;
    int maxLevel = 0;  // 0: no top level
};

// The gold price of the level after `level` levels bought.
inline int MenuUpgradePrice(const MenuUpgradeDef& def, int level) {
    return def.priceBaseUpgGold + def.priceIncreaseUpgGold * level;
}
