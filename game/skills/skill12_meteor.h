#pragma once
// Falling hammers: each volley drops TrueProjectileCount() hammers 0.1 s apart near
// the hero, each blasting and then burning the ground where it lands.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill12_mjolnir.h"

class Skill12Meteor : public ActiveSkill {
public:
    engine::Ref<BulletSkill12Mjolnir> bulletTemplate;

protected:
    float InitialDelay() const override { return 1.0f; }
    engine::Routine GenerateBullet() override;
};
