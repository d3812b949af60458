#pragma once
// Fills a run with enemies: a timeline ticking once per second of game time spawns
// each active wave's share on a ring 40–50 units around the hero, at most 300 alive
// (at the cap the timeline waits). Also launches enemies' area attacks, keeps the
// living list and the nearest enemy, and brings stragglers back near the hero.
#include <map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/chapter_progress_view.h"
#include "game/core/enemy_field.h"
#include "game/core/hero_run.h"
#include "game/core/singleton.h"
#include "game/enemies/enemy_wave_data.h"

class EnemyUnit;
class Fake2dPhysUnit;
class PlayerPhysics;

class EnemyManager : public Singleton<EnemyManager, EnemyField> {
public:
    static constexpr int MAX_ENEMY_IN_GAMEPLAY = 300;

    EnemyWaveData* enemyWaveDataSO = nullptr;  // the authored timeline (an asset)
    EnemyWaveData* enemyWaveData = nullptr;    // the timeline of this run
    std::vector<float> enemyStatMultiply;
    engine::Ref<HeroRun> playerController;
    engine::Ref<PlayerPhysics> playerPhysics;
    int numberEnemy = 0;
    engine::Ref<ChapterProgressView> uIGameplay;
    std::vector<engine::Ref<EnemyUnit>> aliveEnemy;
    std::map<int, EnemySkills> allEnemySkills;
    engine::Ref<Fake2dPhysUnit> nearestEnemy;
    int maxSqrDistance = 100;  // compared with a Manhattan distance
    // Benchmarks lift the cap; the game never changes it.
    int maxEnemyAlive = MAX_ENEMY_IN_GAMEPLAY;

    void Awake() override;

    void StartSpawn() override;
    void ResetSpawn() override;
    EnemyUnit* InitEnemy(EnemyUnit* enemyTemplate);
    float GetEnemyStatMultiply() const;
    void UpdateDistanceEnemy(EnemyUnit* enemy);
    void CheckIsEnemyTooFarPlayer(EnemyUnit* enemy, float distance);
    EnemyUnit* GetRandomEnemy() const;
    void LoadEnenmySkill(const EnemySkills& record);
    void UnLoadEnemySkill(int id);

    // The wave routine's tick counter (for the gameplay screen and tests).
    int currentTick() const { return tick_; }

private:
    engine::Routine InitTurnEnemy();
    void SpawnWave(const EnemyWave& wave, float multiplier);
    void LaunchAttacks(float multiplier);
    void RemoveAlive(EnemyUnit* enemy);
    engine::Coroutine waveRoutine_;
    int tick_ = 0;
};
