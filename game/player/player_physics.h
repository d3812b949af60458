#pragma once
// The hero's physics unit: alive or not, and the kill-all sweep, five rings of
// radius 6 to 30, 0.1 s apart, that kill every ordinary enemy they reach.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/pool_timers.h"
#include "game/player/fake2d_phys_unit.h"

class PlayerPhysics : public Fake2dPhysUnit {
public:
    int enemyLayer = 0;  // layer mask of enemy colliders
    engine::Ref<ParticlesPool> killAllEnemyEff;

    bool isAlive() const { return _isAlive; }
    void SetIsAlive(bool value) { _isAlive = value; }
    bool IsAlive() const override { return _isAlive; }

    void KillAllCloseEnemy(bool customPos = false, float explodePosX = 0, float explodePosY = 0);

private:
    engine::Routine KillAllEnemyTask(engine::Vector2 centre);
    bool _isAlive = false;
};
