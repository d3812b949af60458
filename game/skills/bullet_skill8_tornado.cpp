/*
 * Three strands run side by side from the moment the tornado is enabled. The physics step moves
 * the flat body along firstDir, the frame update refreshes the 3D position and turns the spinner,
 * and the coroutine makes the hit tests and ends the flight.
 */
#include "game/skills/bullet_skill8_tornado.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;
using engine::Vector3;

BulletSkill8Tornado* BulletSkill8Tornado::InitBullet(Vector2 direction) {
    // Twice the radius, so the scale follows the diameter: aoeRange 1.5 gives 3.
    if (bulletEff) bulletEff->transform()->SetLocalScale(Vector3(2.0f * aoeRange));
    firstDir = direction;
    return this;
}

void BulletSkill8Tornado::OnEnable() {
    tests_ = 0;
    StartCoroutine(MainTask());
}

void BulletSkill8Tornado::FixedUpdate() {
    if (!physUnit || !physUnit->obj2d) return;
    const Vector2 p = physUnit->pos2D() + firstDir * (engine::Time::fixedDeltaTime * bulletSpeed);
    physUnit->obj2d->SetPosition(Vector3(p.x, p.y, 0.0f));
}

void BulletSkill8Tornado::Update() {
    if (physUnit) physUnit->Validate3DPos();
    if (spinner) {
        // Two turns a second; the remainder keeps the angle below 360, so it does not grow and
        // lose precision.
        spin_ = std::fmod(spin_ + 720.0f * engine::Time::deltaTime, 360.0f);
        spinner->SetLocalEulerAngles(Vector3(0.0f, spin_, 0.0f));
    }
}

engine::Routine BulletSkill8Tornado::MainTask() {
    if (bulletEff) bulletEff->Play();
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    float elapsed = 0.0f;
    // elapsed adds up nominal waits, not clock time, so the number of tests does not depend on the
    // frame rate: a bulletDuration of 0.25 tests at 0, 0.1 and 0.2, three times.
    while (elapsed < bulletDuration) {
        ++tests_;
        if (physUnit) {
            for (engine::Collider2D* c :
                 engine::Physics2D::OverlapCircleAll(physUnit->pos2D(), aoeRange, targetLayerMask)) {
                EnemyUnit* e = skill_targets::EnemyOf(c);
                if (!skill_targets::IsLiving(e)) continue;
                if (!e->isBoss) e->KnockBack(30);
                e->TakeDamage(dmg / 9.0f);
            }
        }
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
        elapsed += 0.1f;
    }
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    ReturnToPool();
}
