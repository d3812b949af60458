/*
 * Launches pooled missiles from the hero in a timed loop, handing each one its target and damage
 * before registering it.
 */
#include "game/skills/skill4_homing_missle.h"

#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_manager.h"
#include "game/presentation/sound_controller.h"
#include "game/skills/skill_targets.h"

engine::Routine Skill4HomingMissle::GenerateBullet() {
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        co_await CoroutineExtensions::waitForEndOfFrame;
        if (!bulletTemplate || !host) co_return;
        auto* missile = bulletTemplate->GetPooledInstance<BulletSkill4Homing>();
        if (!missile) co_return;
        const engine::Vector3 at = host->pos3D();
        missile->SetPositon3D(at.x, at.y, at.z);
        EnemyManager* enemies = EnemyManager::Instance();
        // Looked up afresh for each missile, so a later one can get a different enemy from the one
        // before. With no manager the target is null and the missile still launches.
        missile->SetTarget(enemies ? skill_targets::LiveTarget(enemies->nearestEnemy.get()) : nullptr);
        missile->dmg = TrueDamage();
        RegisterBullet(missile);
        if (i == 0) PlayGameSound(SoundType::Skill4Shoot);
        // The pause follows the last missile too: 3 missiles keep the routine busy for at least
        // 0.45 s.
        co_await CoroutineExtensions::GetWaitForSeconds(kLaunchInterval);
    }
}
