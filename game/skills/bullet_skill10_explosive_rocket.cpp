/*
 * Steps the rocket's 2D body at the physics rate and brings the model after it, while an overlap
 * test once per frame decides when it goes off. SetTarget begins the flight and its timer; the
 * timer and the blast both end in ReturnToPool.
 */
#include "game/skills/bullet_skill10_explosive_rocket.h"

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;
using engine::Vector3;

BaseModelUnit* BulletSkill10ExplosiveRocket::SetTarget(Fake2dPhysUnit* newTarget) {
    StartCoroutine(AutoHideTask());
    target = newTarget;
    return this;
}

engine::Routine BulletSkill10ExplosiveRocket::AutoHideTask() {
    co_await CoroutineExtensions::GetWaitForSeconds(4.0f);
    ReturnToPool();
}

void BulletSkill10ExplosiveRocket::FixedUpdate() {
    if (!physUnit || !physUnit->obj2d) return;
    if (target) {
        if (skill_targets::IsLivingUnit(target.get())) {
            dir = engine::math::Normalize(target->pos2D() - physUnit->pos2D());
        } else {
            // dir keeps its last value, so the rocket flies on along it, and with the reference
            // gone the same unit cannot draw it back later.
            target = nullptr;
        }
    }
    const Vector2 p = physUnit->pos2D() + dir * (engine::Time::fixedDeltaTime * bulletSpeed);
    physUnit->obj2d->SetPosition(Vector3(p.x, p.y, 0.0f));
    physUnit->Validate3DPos();
    physUnit->LookAt(p + dir);
}

void BulletSkill10ExplosiveRocket::LateUpdate() {
    if (!physUnit) return;
    // The touch radius is a fixed 1 unit; aoeRange counts only for the blast.
    if (!engine::Physics2D::OverlapCircle(physUnit->pos2D(), 1.0f, targetLayerMask)) return;
    Explode();
}

void BulletSkill10ExplosiveRocket::Explode() {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(physUnit->pos2D(), aoeRange, targetLayerMask)) {
        if (EnemyUnit* e = skill_targets::EnemyOf(c)) e->TakeDamage(dmg);
    }
    if (explodingEffect) explodingEffect->GetPooledInstance<ParticlesPool>(physUnit->pos3D());
    ReturnToPool();
}
