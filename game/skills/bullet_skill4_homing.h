#pragma once
// A missile that steers at its target each physics step and bursts on the first enemy
// its feeler ray meets. Without a live target it keeps its last heading (a fresh copy
// has none and stands still); it goes back to its pool 4 s after launch at the latest.
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/player/base_bullet.h"

class BulletSkill4Homing : public BaseBullet {
public:
    engine::Vector2 dir{0.0f};

    static constexpr float kAutoHide = 4.0f;
    static constexpr float kRayLength = 0.5f;

    // Starts the flight; target may be none.
    BaseModelUnit* SetTarget(Fake2dPhysUnit* newTarget) override;

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    engine::Routine AutoHide();
};
