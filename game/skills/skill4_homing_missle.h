#pragma once
// Missiles launched one after another, 0.15 s apart, each homing on the nearest live enemy.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill4_homing.h"

class Skill4HomingMissle : public ActiveSkill {
public:
    engine::Ref<BulletSkill4Homing> bulletTemplate;

    static constexpr float kLaunchInterval = 0.15f;

protected:
    float InitialDelay() const override { return 1.5f; }
    engine::Routine GenerateBullet() override;
};
