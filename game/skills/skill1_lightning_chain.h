#pragma once
// Bolts that jump from enemy to enemy: each volley launches TrueProjectileCount()
// bolts 0.1 s apart from the hero, each hurting up to TruePierceCount() enemies.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill1_lightning_chain.h"

class Skill1LightningChain : public ActiveSkill {
public:
    engine::Ref<BulletSkill1LightningChain> bulletTemplate;

protected:
    engine::Routine GenerateBullet() override;
};
