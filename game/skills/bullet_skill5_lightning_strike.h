#pragma once
// A bolt from the sky: a flash, then after strikeDownTime every unit within aoeRange
// is hurt; the hero, when hit by an enemy's strike, is also stunned for 1 s.
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

class BulletSkill5LightningStrike : public BaseBullet {
public:
    float strikeDownTime = 0.25f;
    engine::Ref<engine::ParticleSystem> explodingEff;

    void Shoot() override;
    void StartStriking() { Shoot(); }

private:
    engine::Routine StrikeTask();
};
