/*
 * Runs the enemy side of a run from one routine that wakes each second, spawns the waves due at
 * the current tick, then launches attacks and moves the progress bar. A spawned enemy comes from
 * its template's pool, gets an id and a death callback, and joins aliveEnemy; the callback takes
 * it out again and drops its attack record. StartSpawn begins a run, and ResetSpawn stops the
 * routine and restarts the ids.
 */
#include "game/enemies/enemy_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_unit.h"
#include "game/persistence/player_profile.h"
#include "game/player/player_physics.h"
#include "game/player/utils.h"

using engine::Vector2;

void EnemyManager::Awake() {
    if (HeroRun* run = engine::FindObjectOfType<HeroRun>(true)) playerController = run;
    if (!playerPhysics) playerPhysics = engine::FindObjectOfType<PlayerPhysics>(true);
}

void EnemyManager::StartSpawn() {
    aliveEnemy.clear();
    enemyWaveData = enemyWaveDataSO;
    if (!enemyWaveData || enemyWaveData->enemyWaves.empty()) {
        engine::Debug::LogError("EnemyManager: no wave timeline; nothing will spawn");
        return;
    }
    // One pool per template per scene: fill it once rather than adding 40 idle copies every run.
    if (EnemyUnit* first = enemyWaveData->enemyWaves[0].enemyTemplate.get()) {
        if (!first->poolInstanceForTemplate) first->InitPool<EnemyUnit>(40);
    }
    // A routine left from an earlier start would advance the same tick_ and spawn from the same
    // timeline, so it is stopped before the new one begins.
    if (waveRoutine_) StopCoroutine(waveRoutine_);
    waveRoutine_ = StartCoroutine(InitTurnEnemy());
}

void EnemyManager::ResetSpawn() {
    if (waveRoutine_) StopCoroutine(waveRoutine_);
    waveRoutine_ = {};
    if (uIGameplay) uIGameplay->UpdateChappterProgress(0.0f);
    // Has to go together with the id reset below: LoadEnenmySkill keeps the first record for an
    // id, so a leftover one would block the next run's enemy with that id.
    allEnemySkills.clear();
    numberEnemy = 0;
}

float EnemyManager::GetEnemyStatMultiply() const {
    int chapter = PlayerProfile::_CurrentChapter;
    int i = std::max(0, chapter - 1);
    int n = static_cast<int>(enemyStatMultiply.size());
    if (n == 0) {
        LogTableIndexGuard("enemyStatMultiply", i, 0);
        return 1.0f;
    }
    if (i < n) return enemyStatMultiply[static_cast<std::size_t>(i)];
    float fi = static_cast<float>(i);
    // Past the table the last entry is scaled by how far the chapter lies beyond it. With 5
    // entries ending in 3, chapter 6 gives i = 5 and 1 + (5 * 1.1 / 5) * 3 = 4.3.
    return 1.0f + ((fi * 1.1f) / static_cast<float>(n)) * enemyStatMultiply.back();
}

engine::Routine EnemyManager::InitTurnEnemy() {
    // Read once, so a run keeps the multiplier of the chapter it started in.
    const float m = GetEnemyStatMultiply();
    engine::Debug::Log("StartSpawnEnemy");
    tick_ = 0;
    while (true) {
        EnemyWaveData* data = enemyWaveData;
        if (!data || !data->RunsAt(tick_)) co_return;
        // The cap is tested once per tick, not per enemy: a tick that begins below it spawns its
        // full share. At the cap tick_ stands still, so the waves due are delayed and not skipped.
        if (static_cast<int>(aliveEnemy.size()) < maxEnemyAlive) {
            for (const EnemyWave& wave : data->enemyWaves) {
                if (data->SpawnsAt(wave, tick_) > 0) SpawnWave(wave, m);
            }
            // Must follow the spawning, because SpawnWave reads tick_ again for its count. The
            // attacks and the progress bar below therefore see the number of ticks completed.
            ++tick_;
        }
        LaunchAttacks(m);
        if (uIGameplay && data->bossTime != 0)
            uIGameplay->UpdateChappterProgress(static_cast<float>(tick_) / static_cast<float>(data->bossTime));
        co_await CoroutineExtensions::GetWaitForSeconds(1.0f);
    }
}

void EnemyManager::SpawnWave(const EnemyWave& wave, float m) {
    EnemyWaveData& d = *enemyWaveData;
    EnemyUnit* tmpl = wave.enemyTemplate.get();
    if (!tmpl) return;
    const int L = wave.level - 1;
    const float hp = d.HpOf(wave);
    const float dmg = d.DmgOf(wave);
    const int exp = d.ExpOf(wave);
    const float speed = d.SpeedOf(wave);
    // Levels count from 1 in the wave and from 0 in InitStat, hence L. A spawnRate of 2.5 makes
    // three enemies here; if the pool gives none, the rest of this wave's share is dropped for the
    // tick.
    for (int k = d.SpawnsAt(wave, tick_); k > 0; --k) {
        EnemyUnit* e = InitEnemy(tmpl);
        if (!e) return;
        e->InitStat(L, hp, dmg, exp, m, speed, 0.0f);
        ++numberEnemy;
    }
}

void EnemyManager::LaunchAttacks(float m) {
    // A launch may kill nothing, but records can go while we walk: iterate over ids.
    std::vector<int> ids;
    ids.reserve(allEnemySkills.size());
    for (auto& [id, rec] : allEnemySkills) ids.push_back(id);
    for (int id : ids) {
        auto it = allEnemySkills.find(id);
        if (it == allEnemySkills.end()) continue;
        EnemySkills rec = it->second;
        if (!rec.skillWaves || !rec.host) continue;
        // By reference, because canSpawnBullet stores its running count in the wave, which the
        // hosts of one asset share.
        for (SkillBulletWave& w : *rec.skillWaves) {
            EnemyUnit* host = rec.host.get();
            if (!host || !(host->physUnit && host->physUnit->IsAlive())) break;
            if (w.offsetStartTime > static_cast<float>(tick_)) continue;
            // Comes after the start-time test because each call adds spawnRate to the count, and
            // waiting waves must not build it up. At a rate of 0.4 from zero the count goes 0.4,
            // 0.8, 1.2: the third call launches and carries 0.2 over.
            if (!w.canSpawnBullet()) continue;
            EnemyBulletUnit* tmpl = w.bulletUnitTemplate.get();
            if (!tmpl) continue;
            auto* attack = tmpl->GetPooledInstance<EnemyBulletUnit>();
            if (!attack) continue;
            float dmg = rec.dmgLevel ? LevelTableAt(*rec.dmgLevel, w.level - 1, "attack dmgLevel", 0.0f) : 0.0f;
            attack->InitStat(host, dmg, 2.0f * m);
        }
    }
}

EnemyUnit* EnemyManager::InitEnemy(EnemyUnit* enemyTemplate) {
    Vector2 offset = Utils::GetRandomPosBetweenRange(40.0f, 50.0f);
    auto* e = enemyTemplate->GetPooledInstance<EnemyUnit>();
    if (!e) return nullptr;
    Vector2 hero = playerPhysics ? playerPhysics->pos2D() : Vector2(0.0f);
    e->SetPositon2D(hero.x + offset.x, hero.y + offset.y);
    e->SetTarget(playerPhysics.get());
    e->id = numberEnemy;
    char name[32];
    std::snprintf(name, sizeof name, "Enemy%d", numberEnemy);
    e->gameObject()->name = name;
    const int id = e->id;
    // Captures the id by value, since a pooled enemy gets a new one when it is used again.
    // Assigning replaces the callback of its previous use, so one death counts one kill.
    e->onDeath = [this, id](EnemyUnit* dead) {
        if (playerController) playerController->AddCreaturesKilled(1);
        RemoveAlive(dead);
        UnLoadEnemySkill(id);
    };
    aliveEnemy.emplace_back(e);
    return e;
}

// Matches by object, not id, and does nothing for an enemy no longer listed, such as one that dies
// after StartSpawn has emptied the list.
void EnemyManager::RemoveAlive(EnemyUnit* enemy) {
    auto it = std::find_if(aliveEnemy.begin(), aliveEnemy.end(),
                           [enemy](const engine::Ref<EnemyUnit>& r) { return r.get() == enemy; });
    if (it != aliveEnemy.end()) aliveEnemy.erase(it);
}

void EnemyManager::UpdateDistanceEnemy(EnemyUnit* enemy) {
    if (!enemy || !enemy->physUnit) return;
    // With no living nearest enemy the caller's one takes the place unmeasured, and its straggler
    // check waits for a later call.
    if (!nearestEnemy || !nearestEnemy->IsAlive()) {
        nearestEnemy = enemy->physUnit;
        return;
    }
    Vector2 hero = playerPhysics ? playerPhysics->pos2D() : Vector2(0.0f);
    // Measured anew on each call, since both the hero and the nearest enemy may have moved since
    // it was chosen.
    float dNear = Utils::GetDistanceEperiment(nearestEnemy->pos2D() - hero);
    float d = Utils::GetDistanceEperiment(enemy->physUnit->pos2D() - hero);
    if (d < dNear) nearestEnemy = enemy->physUnit;
    CheckIsEnemyTooFarPlayer(enemy, d);
}

void EnemyManager::CheckIsEnemyTooFarPlayer(EnemyUnit* enemy, float distance) {
    if (distance < static_cast<float>(maxSqrDistance)) return;
    Vector2 hero = playerPhysics ? playerPhysics->pos2D() : Vector2(0.0f);
    Vector2 o = Utils::GetRandomPosBetweenRange(30.0f, 40.0f);
    enemy->SetPositon2D(hero.x + o.x, hero.y + o.y);
}

EnemyUnit* EnemyManager::GetRandomEnemy() const {
    if (aliveEnemy.empty()) return nullptr;
    return aliveEnemy[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(aliveEnemy.size())))].get();
}

void EnemyManager::LoadEnenmySkill(const EnemySkills& record) {
    if (!record.host) return;
    allEnemySkills.emplace(record.host->id, record);  // an id already registered keeps its record
}

// Erasing an unknown id does nothing, so the death callback can call this for enemies that never
// registered an attack.
void EnemyManager::UnLoadEnemySkill(int id) { allEnemySkills.erase(id); }
