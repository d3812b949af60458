#pragma once
// The run as the hero's skills see it: the hero's effective multipliers of this run,
// the in-run stat record that passive skills write, and the shield's hold on the
// hero's invincibility. The run controller (PlayerController) implements it.
#include "game/core/hero_run.h"
#include "game/player/character_stat.h"

class HeroStats : public HeroRun {
public:
    virtual float GetMaxHP() const = 0;
    virtual float GetSpeed() const = 0;
    virtual int GetProjectileCount() const = 0;
    // Floored at 0.2.
    virtual float GetCooldownRate() const = 0;
    virtual float GetDamageMulti() const = 0;
    virtual float GetAoeRadiusMulti() const = 0;
    virtual float GetCollectRange() const = 0;
    virtual float GetGoldMulti() const = 0;

    // The stats this run's picks raise; a fresh record at each run's start.
    virtual CharacterStat& InRunStats() = 0;
    // Sets the hero's movement speed again from GetSpeed(), so a speed boost acts at once.
    virtual void ApplyMoveSpeed() = 0;
    // Enemy contact does no harm while set.
    virtual void SetInvincible(bool value) = 0;
};
