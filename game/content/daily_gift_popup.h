#pragma once
// Builds the daily gift popup (hidden) on the given canvas from the checked gift table.
#include <vector>

#include "engine/core/game_object.h"
#include "game/meta/resources_item.h"

class PopupDailyGift;

PopupDailyGift* BuildPopupDailyGift(engine::GameObject* canvas, const std::vector<ResourcesItem>& gifts);
