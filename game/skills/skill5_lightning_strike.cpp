/*
 * Drops pooled strikes in a timed loop, picking a landing point for each, then setting its stats,
 * firing it and registering it.
 */
#include "game/skills/skill5_lightning_strike.h"

#include "game/core/coroutine_extensions.h"
#include "game/player/utils.h"
#include "game/skills/skill_targets.h"
#include "game/presentation/sound_controller.h"

using engine::Vector2;
using engine::Vector3;

engine::Routine Skill5LightningStrike::GenerateBullet() {
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        co_await CoroutineExtensions::waitForEndOfFrame;
        if (!bulletTemplate || !host) co_return;
        auto* strike = bulletTemplate->GetPooledInstance<BulletSkill5LightningStrike>();
        if (!strike) co_return;
        if (i == 0) PlayGameSound(SoundType::Skill5Shoot);
        Vector3 at;
        // Only the first strike is aimed; when no living enemy is found it falls back to a random
        // point like the rest.
        Fake2dPhysUnit* nearest = i == 0 ? skill_targets::LivingNearestEnemy() : nullptr;
        if (nearest) {
            at = nearest->pos3D();
        } else {
            // The flat offset maps to x and z, so the strike keeps the hero's height: an offset of
            // (3, 4) lands at the hero plus (3, 0, 4).
            const Vector2 o = Utils::GetRandomPosBetweenRange(1.0f, 15.0f);
            at = host->pos3D() + Vector3(o.x, 0.0f, o.y);
        }
        strike->SetPositon3D(at.x, at.y, at.z);
        strike->dmg = TrueDamage();
        // The area is 80% of the skill's range: 10 becomes 8.
        strike->aoeRange = TrueAoeRange() * 0.8f;
        // Comes after the position, damage and range, which the strike needs in place when it
        // fires.
        strike->Shoot();
        RegisterBullet(strike);
        co_await CoroutineExtensions::GetWaitForSeconds(0.05f);
    }
}
