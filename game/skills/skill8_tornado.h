#pragma once
// Whirlwinds: each volley sends TrueProjectileCount() tornadoes from the hero, 0.1 s
// apart, the first toward the nearest living enemy and the others in random directions.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill8_tornado.h"

class Skill8Tornado : public ActiveSkill {
public:
    engine::Ref<BulletSkill8Tornado> bulletTemplate;

protected:
    float InitialDelay() const override { return 1.0f; }
    engine::Routine GenerateBullet() override;
};
