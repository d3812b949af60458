/*
 * Spawns a volley of pooled rockets as a coroutine, filling in position, target, damage and blast
 * range on each before registering it. The projectile count is read again on every pass, so a
 * change during the waits already affects the current volley.
 */
#include "game/skills/skill10_explosive_rocket.h"

#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_manager.h"
#include "game/skills/skill_targets.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill10ExplosiveRocket::GenerateBullet() {
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        co_await CoroutineExtensions::waitForEndOfFrame;
        // Tested after each wait, because the template or the hero may have gone while the routine
        // was suspended.
        if (!bulletTemplate || !host) co_return;
        auto* rocket = bulletTemplate->GetPooledInstance<BulletSkill10ExplosiveRocket>();
        if (!rocket) co_return;
        if (i == 0) PlayGameSound(SoundType::Skill10Shoot);
        const engine::Vector3 at = host->pos3D();
        rocket->SetPositon3D(at.x, at.y, at.z);
        Fake2dPhysUnit* aim = nullptr;
        if (i == 0) {
            aim = skill_targets::LivingNearestEnemy();
        } else if (EnemyManager* manager = EnemyManager::Instance()) {
            EnemyUnit* e = manager->GetRandomEnemy();
            // A random pick that isn't living leaves aim null; the rocket still launches, just
            // without a target.
            if (skill_targets::IsLiving(e)) aim = e->physUnit.get();
        }
        rocket->SetTarget(aim);
        rocket->dmg = TrueDamage();
        // The blast covers 80% of the skill's range: a range of 5 gives 4.
        rocket->aoeRange = TrueAoeRange() * 0.8f;
        RegisterBullet(rocket);
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    }
}
