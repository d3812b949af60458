#pragma once
// The level-up data asset: experience needed per level is baseLevel × level.
#include "engine/core/resources.h"

class LevelUpData : public engine::ScriptableObject {
public:
    float baseLevel = 6;
};
