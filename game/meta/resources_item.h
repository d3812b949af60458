#pragma once
// One line of a reward table: which currency and how much of it.
#include <cstdint>

#include "game/persistence/resources_data_controller.h"

struct ResourcesItem {
    ResourcesType resourcesType = ResourcesType::GOLD;
    std::int32_t amount = 0;
};
