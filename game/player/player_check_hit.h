#pragma once
// On the hero's flat proxy: keeps the enemies touching the hero and turns the
// contact into damage every 0.1 s of game time; also drives regeneration once a second.
// An enemy stops hurting when the contact ends, and when it dies and goes back to its
// pool, even if the pool hands the same copy out again before the contact ends.
#include <map>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/enemy_field.h"
#include "game/core/hero_run.h"
#include "game/core/pooled_ref.h"
#include "game/core/vector_gameplay_behavior.h"

class PlayerCheckHit : public VectorGameplayBehavior {
public:
    engine::Ref<HeroRun> playerController;
    // By spawn id: the enemies touching the hero, for as long as they are out of their pools.
    std::map<int, PooledRef<Hostile>> contactsEnemy;

    void StartTrackingHP();
    void StopTrackingHP();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    void ForgetGoneContacts();
    engine::Routine CheckContactEnemy();
    engine::Routine CheckPlayerRegenation();
    engine::Coroutine contactRoutine_;
    engine::Coroutine regenRoutine_;
};
