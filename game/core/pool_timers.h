#pragma once
// Pooled copies that go back to their pool by themselves after a while.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/particles/particle_system.h"
#include "game/core/object_pool.h"

// Each time it is shown, returns to its pool after hideDuration seconds of game
// time. Hiding it stops the wait, so an early return is not followed by a second one.
class ReturnToPoolAfterSec : public PooledObject {
public:
    float hideDuration = 0;

    void OnEnable() override;

private:
    engine::Routine IEReturnToPool();
};

// The same, and plays its particle system each time it is shown.
class ParticlesPool : public ReturnToPoolAfterSec {
public:
    engine::Ref<engine::ParticleSystem> ps;

    void OnEnable() override;
};
