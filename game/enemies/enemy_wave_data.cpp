/*
 * Looks up what a wave's enemies are worth and how many of them come, using the level tables of
 * the timeline. Each lookup goes through LevelTableAt, which handles bad indexes and reports them
 * here.
 */
#include "game/enemies/enemy_wave_data.h"

#include <set>
#include <string>

#include "engine/log/log.h"

void LogTableIndexGuard(const char* tableName, int index, std::size_t size) {
    // Keyed by name for the life of the process, so two timelines with a short hpLevel share one
    // message.
    static std::set<std::string> logged;
    if (!logged.insert(tableName).second) return;
    if (size == 0) {
        engine::Debug::LogError(std::string("enemy data: ") + tableName + " is empty; using a default");
    } else {
        engine::Debug::LogError(std::string("enemy data: ") + tableName + " has " + std::to_string(size) +
                                " entries, index " + std::to_string(index) + " asked for; using the last entry");
    }
}

int EnemyWaveData::SpawnsBetween(const EnemyWave& wave, int from, int to) const {
    int n = 0;
    // RunsAt cuts the range short: with totalTime 305, asking for 300 to 310 counts ticks 300 to
    // 304.
    for (int t = from; t < to && RunsAt(t); ++t) n += wave.SpawnsAt(t);
    return n;
}

float EnemyWaveData::HpOf(const EnemyWave& wave) const {
    return LevelTableAt(hpLevel, wave.level - 1, "hpLevel", 1.0f);
}

float EnemyWaveData::DmgOf(const EnemyWave& wave) const {
    return LevelTableAt(dmgLevel, wave.level - 1, "dmgLevel", 0.0f);
}

int EnemyWaveData::ExpOf(const EnemyWave& wave) const {
    return LevelTableAt(expPerLevel, wave.level - 1, "expPerLevel", 1);
}

float EnemyWaveData::SpeedOf(const EnemyWave& wave) const {
    return LevelTableAt(speedPerLevel, wave.level - 1, "speedPerLevel", kKeepTemplateSpeed);
}

float EnemyWaveData::MoveSpeedOf(const EnemyWave& wave, float templateSpeed) const {
    const float speed = SpeedOf(wave);
    // Exact comparison works because the marker is a stored constant, never a computed value.
    return speed == kKeepTemplateSpeed ? templateSpeed : speed;
}
