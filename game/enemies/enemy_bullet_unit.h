#pragma once
// An enemy's area attack: a warning marker on a random spot near the hero, then
// prepareTime later a strike of its projectile there.
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_model_unit.h"

class BaseBullet;
class EnemyUnit;

class EnemyBulletUnit : public BaseModelUnit {
public:
    engine::Ref<BaseBullet> bullet;
    engine::Ref<engine::ParticleSystem> warningEff;
    float prepareTime = 2.0f;
    engine::Ref<EnemyUnit> host;

    EnemyBulletUnit* InitStat(EnemyUnit* attacker, float dmg, float multiStatValue);

private:
    engine::Routine FireTask();
};
