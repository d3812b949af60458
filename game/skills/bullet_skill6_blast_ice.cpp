/*
 * Enabling the bullet starts its whole life as one coroutine, while InitBullet places and sizes
 * it. The enemies are looked up after the delay, so the hit uses the position and aoeRange in
 * force by then.
 */
#include "game/skills/bullet_skill6_blast_ice.h"

#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/skill_targets.h"

BulletSkill6BlastIce* BulletSkill6BlastIce::InitBullet(engine::Transform* hostModel) {
    host = hostModel;
    if (!physUnit) return this;
    if (hostModel) physUnit->SetPos3D(hostModel->position());
    // This sizes the model and not the hit: an aoeRange of 1.5 gives scale 1.7, while the query
    // still uses 1.5.
    if (physUnit->mainObj) physUnit->mainObj->SetLocalScale(engine::Vector3(aoeRange + 0.2f));
    return this;
}

void BulletSkill6BlastIce::OnEnable() { StartCoroutine(BlastTask()); }

engine::Routine BulletSkill6BlastIce::BlastTask() {
    if (bulletEff) bulletEff->Play();
    co_await CoroutineExtensions::GetWaitForSeconds(kBlastDelay);
    if (physUnit) {
        skill_targets::EnemiesInCircle(physUnit->pos2D(), aoeRange, targetLayerMask, true, scratch_, found_);
        for (EnemyUnit* e : found_) {
            e->TakeDamage(dmg);
            e->KnockBack(kKnockBackFrames);
        }
    }
    co_await CoroutineExtensions::GetWaitForSeconds(kLinger);
    ReturnToPool();
}
