/*
 * Runs the kill-all sweep as a coroutine around a centre fixed at the call, so the circles do not
 * follow a moving hero.
 */
#include "game/player/player_physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/core/enemy_field.h"
#include "game/player/collider_unit.h"

void PlayerPhysics::KillAllCloseEnemy(bool customPos, float explodePosX, float explodePosY) {
    engine::Vector2 centre = customPos ? engine::Vector2(explodePosX, explodePosY) : pos2D();
    StartCoroutine(KillAllEnemyTask(centre));
}

engine::Routine PlayerPhysics::KillAllEnemyTask(engine::Vector2 centre) {
    co_await engine::WaitForNextFrame{};
    if (killAllEnemyEff) killAllEnemyEff->GetPooledInstance<ParticlesPool>(engine::Vector3(centre.x, 0.0f, centre.y));
    float radius = 6.0f;
    // The bound lies between 30 and 36, so the radii are 6, 12, 18, 24 and 30. Each query covers
    // the whole circle, which also catches enemies that have moved inward.
    while (radius < 31.0f) {
        co_await engine::WaitForSeconds{0.1f};
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(centre, radius, enemyLayer)) {
            if (auto* enemy = UnitOf<Hostile>(c)) enemy->Kill();
        }
        radius += 6.0f;
    }
}
