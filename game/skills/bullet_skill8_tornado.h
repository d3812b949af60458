#pragma once
// A whirlwind: travels straight on at bulletSpeed and, every 0.1 s for bulletDuration,
// knocks back the ordinary enemies within aoeRange and hurts every enemy there (bosses
// too) by dmg / 9.
#include "engine/core/ref.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

class BulletSkill8Tornado : public BaseBullet {
public:
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Vector2 firstDir{0.0f};
    // Spun each frame for the whirl (under bulletEff, so it scales with it).
    engine::Ref<engine::Transform> spinner;

    // direction: a unit vector on the flat plane.
    BulletSkill8Tornado* InitBullet(engine::Vector2 direction);
    // Hit tests made in this flight (for tests and effects).
    int testsMade() const { return tests_; }

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;

private:
    engine::Routine MainTask();
    int tests_ = 0;
    float spin_ = 0.0f;
};
