#pragma once
// Strikes from the sky: each volley drops TrueProjectileCount() strikes 0.05 s apart,
// the first on the nearest living enemy, the others on a ring 1 to 15 units around
// the hero.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill5_lightning_strike.h"

class Skill5LightningStrike : public ActiveSkill {
public:
    engine::Ref<BulletSkill5LightningStrike> bulletTemplate;

protected:
    engine::Routine GenerateBullet() override;
};
