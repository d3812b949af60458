#pragma once
// A skill that fires by itself: per-level tables, the effective values at the current
// level (the run's multipliers applied), the cooldown, and the firing loop that ten of
// the twelve skills share. Every projectile copy a skill launches is registered once
// on onDeActivate, which returns them all to their pools when the run is reset.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/player/hero_stats.h"
#include "game/skills/base_skill.h"
#include "game/skills/skill_views.h"

class BaseBullet;

class ActiveSkill : public BaseSkill {
public:
    std::vector<float> dmg;
    std::vector<float> dps;
    std::vector<float> speed;
    std::vector<float> aoe;
    std::vector<float> cooldown;
    std::vector<int> projectileCount;
    std::vector<int> pierceCount;
    std::vector<float> duration;
    // The HUD slot that shows this skill; its cooldown overlay follows the cooldown.
    engine::Ref<SkillSlotView> displaySkillSlot;

    // Callbacks that return launched copies to their pools.
    std::vector<std::function<void()>> onDeActivate;

    int MaxLevel() const override { return static_cast<int>(dmg.size()); }
    bool IsActiveSkill() const override { return true; }

    // The tables at the current level with the run's multipliers (none outside a run).
    float TrueDamage() const;
    float TrueDps() const;
    float TrueAoeRange() const;
    float TrueCooldown() const;
    int TrueProjectileCount() const;
    float TrueBulletSpeed() const;
    float TrueBulletDuration() const;
    int TruePierceCount() const;

    // Lasts one cooldown, in 0.1 s steps of game time (at least one step).
    engine::Routine CoolDownSkill();

    // Starts the firing loop, for the classes that have one.
    void Activate() override;
    // Returns every registered copy to its pool, forgets them and stops the skill's routines.
    void DeActivate() override;

protected:
    // Classes that keep their projectiles alive instead (fireballs, ice aura) say false.
    virtual bool HasFiringLoop() const { return true; }
    virtual float InitialDelay() const { return 1.5f; }
    // One volley, run beside the cooldown; a volley with no wait completes at once.
    virtual engine::Routine GenerateBullet();
    // Registers a launched copy once (its id marks it), so DeActivate returns it.
    void RegisterBullet(BaseBullet* copy);
    // The run's stats; nullptr outside a run.
    HeroStats* Stats() const;
    bool HostAlive() const;

private:
    engine::Routine ActivateSkill();
    mutable engine::Ref<HeroStats> stats_;  // found on first use
};
