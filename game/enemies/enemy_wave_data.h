#pragma once
// The enemy data records: the wave timeline, enemies' area attacks, per-level looks.
// The timeline and the attack assets are also what the asset loader fills from
// waves.json and enemy_attacks.json: the authored names of the templates they use
// stay beside the handles the content builder resolves them to.
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"

class EnemyUnit;
class EnemyBulletUnit;

enum class CrowdControll { NONE = 0, STUN = 1, SLOW = 2, KNOCKBACK = 3 };

// The highest enemy level; the boss's.
inline constexpr int kBossLevel = 6;
// A speedPerLevel entry that keeps the template's own speed.
inline constexpr float kKeepTemplateSpeed = -1.0f;

// One line of the timeline: active at tick t when startTime ≤ t < startTime + duration.
struct EnemyWave {
    std::string enemyTemplateName;  // as authored; enemyTemplate is the template it names
    engine::Ref<EnemyUnit> enemyTemplate;
    int level = 1;  // 1-based; kBossLevel is the boss
    float startTime = 0;
    float duration = 0;
    float spawnRate = 0;  // enemies per tick, rounded up

    bool IsActiveAt(int t) const {
        float ft = static_cast<float>(t);
        return startTime <= ft && ft < startTime + duration;
    }
    int SpawnCount() const { return spawnRate > 0 ? static_cast<int>(std::ceil(spawnRate)) : 0; }
    // Enemies the line spawns at tick t: its rounded-up rate inside its window, none outside.
    int SpawnsAt(int t) const { return IsActiveAt(t) ? SpawnCount() : 0; }
    bool IsBoss() const { return level == kBossLevel; }
};

// The run's timeline: one tick a second from 0, spawning until totalTime; the chapter
// bar fills toward bossTime.
class EnemyWaveData : public engine::ScriptableObject {
public:
    int bossTime = 150;
    int totalTime = 305;
    std::vector<float> hpLevel;
    std::vector<float> dmgLevel;
    std::vector<int> expPerLevel;
    std::vector<float> speedPerLevel;  // kKeepTemplateSpeed keeps the template's speed
    std::vector<EnemyWave> enemyWaves;

    // False from totalTime on: the timeline spawns nothing more.
    bool RunsAt(int tick) const { return tick < totalTime; }
    // Enemies `wave` spawns at one tick, and over the ticks [from, to), when the
    // living cap never holds the timeline back.
    int SpawnsAt(const EnemyWave& wave, int tick) const { return RunsAt(tick) ? wave.SpawnsAt(tick) : 0; }
    int SpawnsBetween(const EnemyWave& wave, int from, int to) const;

    // The level tables' entries for a line's enemies. A level outside a table takes its
    // nearest entry (an empty table a default), logged once per table.
    float HpOf(const EnemyWave& wave) const;
    float DmgOf(const EnemyWave& wave) const;
    int ExpOf(const EnemyWave& wave) const;
    float SpeedOf(const EnemyWave& wave) const;  // may be kKeepTemplateSpeed
    // The speed the line's enemies move at when their template moves at templateSpeed.
    float MoveSpeedOf(const EnemyWave& wave, float templateSpeed) const;
};

struct SkillBulletWave {
    std::string bulletUnitTemplateName;  // as authored; bulletUnitTemplate is the template it names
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

// An attack asset; its name is the one enemies.json refers to.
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
