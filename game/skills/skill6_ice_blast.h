#pragma once
// A burst of ice around the hero at every cooldown.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill6_blast_ice.h"

class Skill6IceBlast : public ActiveSkill {
public:
    engine::Ref<BulletSkill6BlastIce> bulletTemplate;

    // The one burst of a firing, made at once.
    void GenBulletAura();

protected:
    float InitialDelay() const override { return 1.0f; }
    engine::Routine GenerateBullet() override;
};
