#pragma once
// The main menu's permanent stat upgrades: the table in assets/upgrades.json, read and
// checked at load, and the panel of ButtonUpgradeStatMenu buttons the menu shows.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/meta/menu_upgrade_data.h"

inline constexpr const char* kUpgradesFile = "upgrades.json";
// The menu's grid: two rows of three.
inline constexpr int kMaxMenuUpgrades = 6;

// Reads <dir>/upgrades.json into out. Refuses (one error line per problem, false) a table
// that is empty or longer than the grid, a stat that is not a percentage, a level that
// would be free (base price and step both 0), a base or step past kMaxMenuUpgradeGold, a gain
// past 1 a level, a top level past 10 000, two buttons on one stat, and a reduction
// (COOLDOWN, ARMOR_MULTI) without a top level below 100 %.
bool LoadMenuUpgrades(const std::string& dir, std::vector<MenuUpgradeDef>& out);

// Builds the upgrade panel on the menu, between the title and the play control; every
// button refreshes whenever any of them gains a level.
void MakeMenuUpgrades(engine::GameObject* menu, const std::vector<MenuUpgradeDef>& upgrades);
