/*
 * Makes one pooled burst per firing, centred on the hero and started with the hero's main object.
 */
#include "game/skills/skill6_ice_blast.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill6IceBlast::GenerateBullet() {
    // Nothing is awaited, so the burst is complete by the time the routine ends.
    GenBulletAura();
    co_return;
}

void Skill6IceBlast::GenBulletAura() {
    if (!bulletTemplate || !host) return;
    auto* blast = bulletTemplate->GetPooledInstance<BulletSkill6BlastIce>();
    if (!blast) return;
    PlayGameSound(SoundType::Skill6Shoot);
    const engine::Vector3 at = host->pos3D();
    blast->SetPositon3D(at.x, at.y, at.z);
    blast->dmg = TrueDamage();
    // The burst reaches 20% beyond the skill's range: 5 becomes 6.
    blast->aoeRange = TrueAoeRange() * 1.2f;
    blast->InitBullet(host->mainObj.get());
    RegisterBullet(blast);
}
