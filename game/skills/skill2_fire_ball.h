#pragma once
// Balls circling the hero. No firing loop: every re-activation (each pick of any skill)
// takes the old ring back and builds a new one from the current level and stats.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill2_fire_ball.h"

class Skill2FireBall : public ActiveSkill {
public:
    engine::Ref<BulletSkill2FireBall> bulletTemplate;

    void ReActivate() override;

protected:
    bool HasFiringLoop() const override { return false; }
    float InitialDelay() const override { return 0.0f; }

private:
    engine::Routine GenAllBulletSkill();
};
