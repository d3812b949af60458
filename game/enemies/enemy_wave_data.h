#pragma once
// The enemy data records: the wave timeline, enemies' area attacks, per-level looks.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

class EnemyUnit;
class EnemyBulletUnit;

enum class CrowdControll { NONE = 0, STUN = 1, SLOW = 2, KNOCKBACK = 3 };

// One line of the timeline: active at tick t when startTime ≤ t < startTime + duration.
struct EnemyWave {
    engine::Ref<EnemyUnit> enemyTemplate;
    int level = 1;  // 1-based; 6 is the boss
    float startTime = 0;
    float duration = 0;
    float spawnRate = 0;  // enemies per tick, rounded up

    bool IsActiveAt(int t) const {
        float ft = static_cast<float>(t);
        return startTime <= ft && ft < startTime + duration;
    }
    int SpawnCount() const { return spawnRate > 0 ? static_cast<int>(std::ceil(spawnRate)) : 0; }
};

class EnemyWaveData : public engine::ScriptableObject {
public:
    int bossTime = 150;
    int totalTime = 305;
    std::vector<float> hpLevel;
    std::vector<float> dmgLevel;
    std::vector<int> expPerLevel;
    std::vector<float> speedPerLevel;  // −1 keeps the template's speed
    std::vector<EnemyWave> enemyWaves;
};

struct SkillBulletWave {
    engine::Ref<EnemyBulletUnit> bulletUnitTemplate;
    int level = 1;
    float offsetStartTime = 0;
    float spawnRate = 0;
    CrowdControll crowdControllType = CrowdControll::NONE;
    // Lives on the asset: every enemy of the template shares it, and it is never reset.
    float _countSpawn = 0;

    bool canSpawnBullet() {
        float a = _countSpawn + spawnRate;
        if (a < 1.0f) {
            _countSpawn = a;
            return false;
        }
        _countSpawn = a - 1.0f;
        return true;
    }
};

class EnemySkillWave : public engine::ScriptableObject {
public:
    std::vector<float> dmgLevel;
    std::vector<SkillBulletWave> enemySkillWaves;
};

// The attacks of one living enemy; the asset's arrays are shared, not copied.
struct EnemySkills {
    engine::Ref<EnemyUnit> host;
    const std::vector<float>* dmgLevel = nullptr;
    std::vector<SkillBulletWave>* skillWaves = nullptr;
};

struct EnemyLevelDetail {
    float scaleValue = 1;
    std::vector<engine::Ref<engine::GameObject>> levelObj;
};

// Index guard for authored tables: an index out of range logs (once per table) and
// uses the nearest end instead of reading past it.
void LogTableIndexGuard(const char* tableName, int index, std::size_t size);

template <class T>
T LevelTableAt(const std::vector<T>& table, int index, const char* tableName, T fallback) {
    if (table.empty()) {
        LogTableIndexGuard(tableName, index, 0);
        return fallback;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        LogTableIndexGuard(tableName, index, table.size());
        return index < 0 ? table.front() : table.back();
    }
    return table[static_cast<std::size_t>(index)];
}
