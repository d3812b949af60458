/*
 * Sends pooled tornadoes out from the hero in a timed loop, loading the current stats into each
 * and choosing its direction before starting and registering it.
 */
#include "game/skills/skill8_tornado.h"

#include "game/core/coroutine_extensions.h"
#include "game/player/utils.h"
#include "game/skills/skill_targets.h"
#include "game/presentation/sound_controller.h"

using engine::Vector2;
using engine::Vector3;

engine::Routine Skill8Tornado::GenerateBullet() {
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        // Waiting before each spawn delays the first tornado by 0.1 s as well.
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
        if (!bulletTemplate || !host) co_return;
        auto* tornado = bulletTemplate->GetPooledInstance<BulletSkill8Tornado>();
        if (!tornado) co_return;
        if (i == 0) PlayGameSound(SoundType::Skill8Shoot);
        const Vector3 at = host->pos3D();
        tornado->SetPositon3D(at.x, at.y, at.z);
        tornado->bulletSpeed = TrueBulletSpeed();
        tornado->bulletDuration = TrueBulletDuration();
        tornado->dmg = TrueDamage();
        tornado->aoeRange = TrueAoeRange();
        // Zero stands for "no direction chosen yet" and is what triggers the random pick further
        // down.
        Vector2 dir(0.0f);
        if (i == 0) {
            if (Fake2dPhysUnit* nearest = skill_targets::LivingNearestEnemy()) {
                const HeroRun* run = Stats();
                // Aims from the run's position when there is one, otherwise from the spawn point.
                const Vector3 hero = run ? run->pos3D() : at;
                const Vector3 enemy = nearest->pos3D();
                // Height is dropped and the length reduced to 1, so distance doesn't affect the
                // direction: a hero at (0, 0) and an enemy at (3, 4) give (0.6, 0.8).
                dir = engine::math::Normalize(Vector2(enemy.x - hero.x, enemy.z - hero.z));
            }
        }
        // No enemy to aim at (or one standing on the hero): a random way, like the others.
        if (dir == Vector2(0.0f)) dir = engine::math::Normalize(Utils::GetRandomPosBetweenRange(0.0f, 1.0f));
        // Needs the final direction, and the speed, duration and range set above, so it comes last
        // before registering.
        tornado->InitBullet(dir);
        RegisterBullet(tornado);
    }
}
