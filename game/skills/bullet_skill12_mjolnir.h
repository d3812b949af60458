#pragma once
// The meteor hammer: falls from 30 units up onto a spot near the hero in 0.4 s, hurts
// every enemy within aoeRange by dmg on impact, then burns the ground for
// bulletDuration, dps / 10 every 0.1 s, leaving a crack while it burns.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

class BulletSkill12Mjolnir : public BaseBullet {
public:
    engine::Ref<engine::Transform> hostObj;           // the hammer model
    engine::Ref<engine::Transform> crackibngLanding;  // the crack left on the ground
    engine::Ref<engine::ParticleSystem> FallEff;
    engine::Ref<engine::ParticleSystem> DpsEff;

    BulletSkill12Mjolnir* InitBullet();
    // Where this fall lands (set one frame after the hammer is shown).
    engine::Vector3 landingPoint() const { return landing_; }

    void OnEnable() override;

private:
    engine::Routine FallTask();
    void HitAll(float damage);
    engine::Vector3 landing_{0.0f};
};
