/*
 * Places the projectile, shows the warning, waits, fires and returns the unit to its pool, all
 * from one InitStat call per use.
 */
#include "game/enemies/enemy_bullet_unit.h"

#include "game/enemies/enemy_unit.h"
#include "game/player/utils.h"
#include "game/player/base_bullet.h"

EnemyBulletUnit* EnemyBulletUnit::InitStat(EnemyUnit* attacker, float dmg, float multiStatValue) {
    engine::Vector2 o = Utils::GetRandomPosBetweenRange(1.0f, 15.0f);
    engine::Vector3 hero = playerController ? playerController->pos3D() : engine::Vector3(0.0f);
    if (bullet) {
        // The random offset is 2D, so its y goes to world z and the hero's height is kept.
        bullet->SetPositon3D(hero.x + o.x, hero.y, hero.z + o.y);
        bullet->dmg = dmg * multiStatValue;
    }
    host = attacker;
    StartCoroutine(FireTask());
    return this;
}

engine::Routine EnemyBulletUnit::FireTask() {
    if (warningEff) warningEff->Play();
    co_await engine::WaitForSeconds{prepareTime};
    if (bullet) bullet->Shoot();
    co_await engine::WaitForSeconds{0.5f};
    ReturnToPool();
}
