#pragma once
// Base of every projectile: the firing skill (or enemy attack) fills its values,
// then it moves, tests for hits on the flat plane and returns to its pool itself.
#include "engine/physics/layer_mask.h"
#include "game/player/base_model_unit.h"

class BaseBullet : public BaseModelUnit {
public:
    static constexpr const char* TAG_ENEMY = "Enemy";

    int id = 0;  // 1 once a skill has registered this copy
    int targetLayerMask = 0;
    float dmg = 0;
    float bulletSpeed = 0;
    float aoeRange = 0;
    float bulletDuration = 0;
    float dps = 0;

    virtual void Shoot() {}
    virtual void SetHost(BaseModelUnit* /*host*/) {}
};
