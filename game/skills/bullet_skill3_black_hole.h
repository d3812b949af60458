#pragma once
// The black hole: drifts in a fixed random direction, captures the ordinary enemies it
// touches (their colliders off), swirls them around itself while draining dps a second,
// and at its end hurts them by dmg and flings them 10 to 15 units away. Bosses are only
// drained, never held.
#include <map>

#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/base_bullet.h"

class BulletSkill3BlackHole : public BaseBullet {
public:
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Vector2 firstDir{0.0f};
    // Captured enemies by the id each had when it was captured.
    std::map<int, engine::Ref<EnemyUnit>> contactsEnemies;
    // Turned slowly each frame for the swirl (under bulletEff, so it scales with it).
    engine::Ref<engine::Transform> swirl;

    BulletSkill3BlackHole* InitBullet();

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Routine MainTask();
    void AddContactEnemy();
    void CheckContactEnemy();
    // One step of the pull (UpdateEnemyPosition): held enemies swirl at half the radius.
    void PullStep(float step);
    // The blast and the fling (after the last cycle's wait).
    void ExplodeBullet();
    // The entry still holds the enemy captured under that id, alive and no boss.
    static EnemyUnit* Held(int key, const engine::Ref<EnemyUnit>& entry);
    float spin_ = 0.0f;
};
