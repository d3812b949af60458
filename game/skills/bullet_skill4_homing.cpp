/*
 * Steers, moves and bursts the missile in separate steps. SetTarget starts the lifetime timer, the
 * physics step refreshes the heading from the target and moves along it, and the late update casts
 * the ray that hurts an enemy and sends the missile back to its pool.
 */
#include "game/skills/bullet_skill4_homing.h"

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;

BaseModelUnit* BulletSkill4Homing::SetTarget(Fake2dPhysUnit* newTarget) {
    StartCoroutine(AutoHide());
    target = newTarget;
    return this;
}

engine::Routine BulletSkill4Homing::AutoHide() {
    co_await CoroutineExtensions::GetWaitForSeconds(kAutoHide);
    ReturnToPool();
}

void BulletSkill4Homing::FixedUpdate() {
    if (!physUnit) return;
    if (target) {
        if (Fake2dPhysUnit* t = skill_targets::LiveTarget(target.get())) {
            const Vector2 d = t->pos2D() - physUnit->pos2D();
            const float len = engine::math::Magnitude(d);
            // dir has unit length, so speed does not depend on distance: an offset of (3, 4) has
            // len 5 and gives (0.6, 0.8). A near-zero length gives a zero heading, which avoids
            // dividing by it.
            dir = len <= 0.00001f ? Vector2(0.0f) : d / len;
        } else {
            target = nullptr;
        }
    }
    const Vector2 at = physUnit->pos2D() + dir * (engine::Time::fixedDeltaTime * bulletSpeed);
    physUnit->SetPos2D(at);
    if (dir != Vector2(0.0f)) physUnit->LookAt(at + dir);
}

void BulletSkill4Homing::LateUpdate() {
    if (!physUnit) return;
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(physUnit->pos2D() - dir, dir, kRayLength, targetLayerMask);
    EnemyUnit* e = skill_targets::EnemyOf(hit.collider);
    if (!e) return;
    e->TakeDamage(dmg);
    ReturnToPool();
}
