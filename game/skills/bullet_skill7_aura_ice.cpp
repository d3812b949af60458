/*
 * Update keeps the aura on its host while a coroutine, started on enable, hits the enemies around
 * its current position at each beat. The slow lasts as long as the gap between beats, so the next
 * pulse renews it for an enemy that stays inside.
 */
#include "game/skills/bullet_skill7_aura_ice.h"

#include "game/skills/bullet_skill_beat.h"
#include "game/enemies/enemy_unit.h"
#include "game/skills/skill_targets.h"

BulletSkill7AuraIce* BulletSkill7AuraIce::InitBullet(engine::Transform* hostModel) {
    host = hostModel;
    if (!physUnit) return this;
    if (hostModel) physUnit->SetPos3D(hostModel->position());
    if (physUnit->mainObj) physUnit->mainObj->SetLocalScale(engine::Vector3(aoeRange + 0.2f));
    return this;
}

void BulletSkill7AuraIce::OnEnable() {
    if (bulletEff) bulletEff->Play();
    StartCoroutine(PulseTask());
}

void BulletSkill7AuraIce::Update() {
    if (host && physUnit) physUnit->SetPos3D(host->position());
}

engine::Routine BulletSkill7AuraIce::PulseTask() {
    BulletBeat beat(kPulseInterval);
    while (true) {
        co_await beat.Next();
        // This goes back to the wait above, so a missing physUnit costs a pulse and does not spin
        // the loop.
        if (!physUnit) continue;
        skill_targets::EnemiesInCircle(physUnit->pos2D(), aoeRange, targetLayerMask, true, scratch_, found_);
        for (EnemyUnit* e : found_) {
            e->TakeDamage(dmg);
            e->Slow(kSlowDuration);
        }
    }
}
