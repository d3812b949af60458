#pragma once
// On the hero's flat proxy: keeps the enemies touching the hero and turns the
// contact into damage every 0.1 s of game time; also drives regeneration once a second.
#include <map>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/vector_gameplay_behavior.h"

class EnemyUnit;
class PlayerController;

class PlayerCheckHit : public VectorGameplayBehavior {
public:
    engine::Ref<PlayerController> playerController;
    std::map<int, engine::Ref<EnemyUnit>> contactsEnemy;

    void StartTrackingHP();
    void StopTrackingHP();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    engine::Routine CheckContactEnemy();
    engine::Routine CheckPlayerRegenation();
    engine::Coroutine contactRoutine_;
    engine::Coroutine regenRoutine_;
};
