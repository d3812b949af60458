#pragma once
// A homing rocket: steers at its target while that lives, else flies straight on, and
// explodes on the first collider it touches, hurting every enemy within aoeRange.
// Gone after 4 s if it never hits.
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/core/pool_timers.h"
#include "game/player/base_bullet.h"

class BulletSkill10ExplosiveRocket : public BaseBullet {
public:
    engine::Vector2 dir{0.0f};
    engine::Ref<ParticlesPool> explodingEffect;

    // Starts the 4 s auto-hide; target may be none.
    BaseModelUnit* SetTarget(Fake2dPhysUnit* newTarget) override;

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::Routine AutoHideTask();
    void Explode();
};
