#pragma once
// The main menu's balances (gold and video tickets). A stand-in for the shared currency
// widgets: one function, so the shared display can take its place.
#include "engine/core/game_object.h"

void MakeMenuBalances(engine::GameObject* menu);
