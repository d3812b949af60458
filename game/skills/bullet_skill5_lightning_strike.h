#pragma once
// A bolt from the sky: a flash, then after strikeDownTime every unit within aoeRange
// is hurt; the hero, when hit by an enemy's strike, is also stunned for 1 s. The
// hero's strike skill aims it at the enemies, the enemies' area attacks at the hero.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

class BulletSkill5LightningStrike : public BaseBullet {
public:
    float strikeDownTime = 0.25f;
    engine::Ref<engine::ParticleSystem> explodingEff;
    // Shown for a moment when the strike lands (the skill's column of light); optional.
    engine::Ref<engine::GameObject> strikeFlash;

    void Shoot() override;
    void StartStriking() { Shoot(); }

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StrikeTask();
    float flashLeft_ = 0.0f;
};
