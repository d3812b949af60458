/*
 * Takes one hole from the pool per firing, places it on the hero, loads the current stats into it,
 * then starts and registers it.
 */
#include "game/skills/skill3_black_hole.h"

#include "game/core/coroutine_extensions.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill3BlackHole::GenerateBullet() {
    co_await CoroutineExtensions::waitForEndOfFrame;
    if (!bulletTemplate || !host) co_return;
    auto* hole = bulletTemplate->GetPooledInstance<BulletSkill3BlackHole>();
    if (!hole) co_return;
    PlayGameSound(SoundType::Skill3Shoot);
    const engine::Vector3 at = host->pos3D();
    hole->SetPositon3D(at.x, at.y, at.z);
    hole->bulletSpeed = TrueBulletSpeed();
    hole->bulletDuration = TrueBulletDuration();
    hole->dmg = TrueDamage();
    hole->dps = TrueDps();
    hole->aoeRange = TrueAoeRange();
    // Speed, duration, damage and range must be set before this call, which starts the hole.
    hole->InitBullet();
    RegisterBullet(hole);
    // Keeps the routine running 0.1 s past the launch.
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
}
