#pragma once
// A lasting frost aura around the hero. No firing loop: each re-activation makes the
// aura once, or refreshes the one there is with the current level and stats.
#include "engine/core/ref.h"
#include "game/core/pooled_ref.h"
#include "game/skills/active_skill.h"
#include "game/skills/bullet_skill7_aura_ice.h"

class Skill7IceWave : public ActiveSkill {
public:
    engine::Ref<BulletSkill7AuraIce> bulletTemplate;
    // The aura while it is out; empty once it went back to its pool, whoever sent it.
    PooledRef<BulletSkill7AuraIce> activeBullet;

    void ReActivate() override;
    void DeActivate() override;
    void GenBulletAura();

protected:
    bool HasFiringLoop() const override { return false; }
    float InitialDelay() const override { return 0.0f; }
};
