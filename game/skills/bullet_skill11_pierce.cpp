/*
 * Moves the model along dir3D in physics steps while a separate 0.05 s beat looks for one enemy at
 * a time around it. SetBulletDir begins a flight: it clears the hit count and starts both the
 * timer and the contact loop, and either of them can return the copy.
 */
#include "game/skills/bullet_skill11_pierce.h"

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "game/core/coroutine_extensions.h"
#include "game/skills/bullet_skill_beat.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/skill_targets.h"

BulletSkill11Pierce* BulletSkill11Pierce::SetBulletDir(engine::Vector3 direction, int pierce) {
    dir3D = direction;
    pierceCount = pierce;
    _contactEnemy = 0;
    if (physUnit) physUnit->LookAt(physUnit->pos3D() + direction);
    StartCoroutine(AutoHide());
    StartCoroutine(ContactTask());
    return this;
}

engine::Routine BulletSkill11Pierce::AutoHide() {
    co_await CoroutineExtensions::GetWaitForSeconds(kAutoHide);
    ReturnToPool();
}

void BulletSkill11Pierce::FixedUpdate() {
    if (!physUnit || !physUnit->mainObj) return;
    engine::Transform* model = physUnit->mainObj.get();
    // dir3D is used as given, so its length multiplies bulletSpeed.
    model->SetPosition(model->position() + dir3D * (engine::Time::fixedDeltaTime * bulletSpeed));
    physUnit->Validate2DPos();
}

engine::Routine BulletSkill11Pierce::ContactTask() {
    BulletBeat beat(kContactInterval);
    while (true) {
        co_await beat.Next();
        if (!physUnit) continue;
        EnemyUnit* e =
            skill_targets::EnemyOf(engine::Physics2D::OverlapCircle(physUnit->pos2D(), kContactRadius, targetLayerMask));
        if (!e || e->id == lastEnemyID) continue;
        lastEnemyID = e->id;
        e->TakeDamage(dmg);
        e->KnockBack(kKnockBackFrames);
        // Raised before the test: a pierceCount of 3 ends the flight on the third hit, while 0 is
        // already passed by the first.
        if (++_contactEnemy == pierceCount) {
            ReturnToPool();
            co_return;
        }
    }
}
