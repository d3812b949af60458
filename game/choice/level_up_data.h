#pragma once
// The level-up data asset: experience needed per level is baseLevel × level, and the
// numbers of the choice popups.
#include "engine/core/resources.h"

class LevelUpData : public engine::ScriptableObject {
public:
    float baseLevel = 6;
    // Choices between two offers of one more level for a video.
    int countForRewardSkill = 2;
    // The level-up's gold card, when nothing can be offered.
    float amoutGold = 100;
    // A chest's gold when no owned skill can rise.
    float chestGoldAmount = 100;
};
