/*
 * Spawns pooled hammers one by one at the hero's current position, copies the skill's present
 * stats into each, then starts and registers it.
 */
#include "game/skills/skill12_meteor.h"

#include "game/core/coroutine_extensions.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill12Meteor::GenerateBullet() {
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        // The wait comes first, so even the first hammer appears 0.1 s into the volley.
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
        if (!bulletTemplate || !host) co_return;
        auto* hammer = bulletTemplate->GetPooledInstance<BulletSkill12Mjolnir>();
        if (!hammer) co_return;
        if (i == 0) PlayGameSound(SoundType::Skill12Shoot);
        const engine::Vector3 at = host->pos3D();
        hammer->SetPositon3D(at.x, at.y, at.z);
        hammer->bulletDuration = TrueBulletDuration();
        hammer->dmg = TrueDamage();
        hammer->dps = TrueDps();
        hammer->aoeRange = TrueAoeRange();
        // Called once the position and stats are written, so the hammer starts with this volley's
        // values.
        hammer->InitBullet();
        RegisterBullet(hammer);
    }
}
