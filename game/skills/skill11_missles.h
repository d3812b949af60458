#pragma once
// A ring of piercing missiles, one a frame, spread evenly round the world's forward
// axis whichever way the hero faces.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill11_pierce.h"

class Skill11Missles : public ActiveSkill {
public:
    engine::Ref<BulletSkill11Pierce> bulletTemplate;

protected:
    float InitialDelay() const override { return 1.5f; }
    engine::Routine GenerateBullet() override;
};
