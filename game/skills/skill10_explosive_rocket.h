#pragma once
// Homing rockets: each volley launches TrueProjectileCount() rockets from the hero one
// frame and 0.1 s apart, the first at the nearest living enemy, the others at random
// living enemies.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill10_explosive_rocket.h"

class Skill10ExplosiveRocket : public ActiveSkill {
public:
    engine::Ref<BulletSkill10ExplosiveRocket> bulletTemplate;

protected:
    engine::Routine GenerateBullet() override;
};
