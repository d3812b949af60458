#pragma once
// The main menu's balances (gold and video tickets), side by side at the top.
#include "engine/core/game_object.h"

void MakeMenuBalances(engine::GameObject* menu);
