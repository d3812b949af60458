#pragma once
// One authored stat upgrade of the main menu (assets/upgrades.json): the stat it raises,
// the gain per level (a fraction: 0.05 is five per cent), the gold price of the first level
// and the price added per level bought, and an optional top level.
#include <algorithm>
#include <cstdint>
#include <limits>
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

// The most an authored price or step may be (upgrades.json is refused past it).
inline constexpr int kMaxMenuUpgradeGold = 1000000;

// The gold price of the level after `level` levels bought. Worked in 64 bits, where no int
// inputs can overflow, and held to [0, INT_MAX]: a stored level is the player's to edit.
inline int MenuUpgradePrice(int base, int step, int level) {
    const std::int64_t price = static_cast<std::int64_t>(base) +
                               static_cast<std::int64_t>(step) * static_cast<std::int64_t>(level < 0 ? 0 : level);
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, std::numeric_limits<int>::max()));
}
inline int MenuUpgradePrice(const MenuUpgradeDef& def, int level) {
    return MenuUpgradePrice(def.priceBaseUpgGold, def.priceIncreaseUpgGold, level);
}
