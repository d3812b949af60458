#pragma once
// A drifting vortex: one hole per firing, launched from the hero a second after the
// skill is taken and then once per cooldown.
#include "engine/core/ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill3_black_hole.h"

class Skill3BlackHole : public ActiveSkill {
public:
    engine::Ref<BulletSkill3BlackHole> bulletTemplate;

protected:
    float InitialDelay() const override { return 1.0f; }
    engine::Routine GenerateBullet() override;
};
