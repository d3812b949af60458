#pragma once
// The run as the hero's parts, the enemies, the skills and the presentation see it:
// where the hero stands and how it fares, what hurts, heals or rewards it, the win,
// the freeze, and the signal that clears the field for the next run. The run
// controller (PlayerController) is the one the game has; they hold this instead.
#include "engine/core/component.h"
#include "game/core/popup_queue.h"
#include "engine/math/math.h"
#include "engine/ui/ui_event.h"

class HeroRun : public engine::Behaviour {
public:
    // A finished run is being cleared for the next one: pooled units go back to their pools.
    engine::UiEvent<> onPlayerDeath;

    // Where the hero stands, as of this frame.
    virtual engine::Vector3 pos3D() const = 0;
    virtual engine::Vector2 pos2D() const = 0;

    virtual bool isPlayerAlive() const = 0;
    // Shielded: contact with enemies does no harm.
    virtual bool isInvincible() const = 0;
    // The hero's life as its bar shows it, 0 to 1 (1 with no bar).
    virtual float lifeShown() const = 0;

    // A negative dmg heals; pure calls skip the armour reduction.
    virtual void TakeDamage(float dmg, bool pureDam) = 0;
    // One second's worth of the hero's regeneration.
    virtual void Regenation() = 0;
    virtual void PlayHitEff() = 0;
    virtual void PlayStunEFF(float duration) = 0;

    virtual void AddCreaturesKilled(int amount) = 0;
    // The gold multiplier applies.
    virtual void AddCollectedGold(float amount) = 0;
    // The experience multiplier applies; nothing while the hero is dead.
    virtual void AddExp(float amount) = 0;
    // A rewarded video (or a ticket) paid for something during this run.
    virtual void AddRewardedWatch() = 0;
    // A chest was picked up: its choice opens in turn.
    virtual void OpenChestSkill() = 0;
    virtual void WinGame() = 0;
    // Between the run's start and the start of its ending (win or defeat).
    virtual bool isRunOn() const = 0;
    // The run's popups open one at a time through this.
    virtual PopupQueue& popupQueue() = 0;

    // Frozen: game time stands still until a touch resumes it, once resuming is allowed.
    virtual bool isFrozen() const = 0;
    virtual void PauseGame() = 0;
    // Lets the next touch resume; shows the "tap to continue" hint when asked.
    virtual void CanUnPauseGame(bool showTextUnPause) = 0;
    virtual void UnPauseGame() = 0;
};
