#pragma once
// A shield raised at every cooldown; a new one cuts the one still up short.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/pooled_ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill9_shield.h"

class Skill9Invincibility : public ActiveSkill {
public:
    engine::Ref<BulletSkill9Shield> bulletTemplate;
    PooledRef<BulletSkill9Shield> activeBullet;  // the newest shield while it is out

protected:
    float InitialDelay() const override { return 1.0f; }
    engine::Routine GenerateBullet() override;
};
