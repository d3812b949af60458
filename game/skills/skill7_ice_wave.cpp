/*
 * Keeps at most one pooled aura out, creating it when absent and otherwise reloading its stats in
 * place.
 */
#include "game/skills/skill7_ice_wave.h"
#include "game/presentation/sound_controller.h"

void Skill7IceWave::ReActivate() {
    if (HostAlive()) GenBulletAura();
}

void Skill7IceWave::GenBulletAura() {
    BulletSkill7AuraIce* aura = activeBullet.get();
    // The sound and placement belong to creation only; a refresh skips them.
    if (!aura) {
        if (!bulletTemplate || !host) return;
        aura = bulletTemplate->GetPooledInstance<BulletSkill7AuraIce>();
        if (!aura) return;
        PlayGameSound(SoundType::Skill7Shoot);
        const engine::Vector3 at = host->pos3D();
        aura->SetPositon3D(at.x, at.y, at.z);
        activeBullet = aura;
    }
    // Reached by new and existing auras alike, so an upgrade takes effect without a respawn.
    aura->dmg = TrueDamage();
    aura->aoeRange = TrueAoeRange() * 1.2f;
    aura->InitBullet(host ? host->mainObj.get() : nullptr);
}

void Skill7IceWave::DeActivate() {
    // The aura is never passed to RegisterBullet, so it has to be returned to the pool here.
    if (BulletSkill7AuraIce* aura = activeBullet.get()) aura->ReturnToPool();
    activeBullet = nullptr;
    ActiveSkill::DeActivate();
}
