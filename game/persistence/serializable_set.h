#pragma once
// SerializableSet: a data asset that carries the two enemy tables as arrays.
#include <vector>

#include "engine/core/resources.h"
#include "game/persistence/data_sheets.h"

class SerializableSet : public engine::ScriptableObject {
public:
    std::vector<EnemyWaveDataSheet> EnemyWaveDatas;
    std::vector<EnemyLevelStatSheet> EnemyLevelStats;
};
