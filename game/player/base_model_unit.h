#pragma once
// Base of every pooled unit that moves on the ground plane (the hero's model unit,
// enemies, enemy attacks, projectiles). At creation it finds the run, and it returns
// to its pool when a finished run is cleared.
#include "engine/core/ref.h"
#include "game/core/hero_run.h"
#include "game/core/object_pool.h"
#include "game/player/fake2d_phys_unit.h"

class BaseModelUnit : public PooledObject {
public:
    engine::Ref<Fake2dPhysUnit> physUnit;
    engine::Ref<Fake2dPhysUnit> target;
    engine::Ref<HeroRun> playerController;

    void Awake() override;
    void OnDestroy() override;

    virtual void OnPlayerDeath();
    virtual void TakeDamage(float damage);
    virtual BaseModelUnit* SetTarget(Fake2dPhysUnit* newTarget);

    BaseModelUnit* SetPositon2D(float x, float y);
    BaseModelUnit* SetPositon3D(float x, float y, float z);

private:
    bool subscribed_ = false;
};
