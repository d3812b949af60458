#pragma once
// A missile flying straight along a world direction, through up to pierceCount enemies:
// every 0.05 s it hurts and knocks back the enemy it touches, unless that is the one it
// hit last. With pierceCount 0 it never stops for hits and ends after 4 s.
#include "engine/core/routine.h"
#include "engine/math/math.h"
#include "game/player/base_bullet.h"

class BulletSkill11Pierce : public BaseBullet {
public:
    engine::Vector3 dir3D{0.0f};
    int pierceCount = 0;
    int _contactEnemy = 0;
    int lastEnemyID = -1;  // kept from one flight to the next

    static constexpr float kAutoHide = 4.0f;
    static constexpr float kContactRadius = 0.5f;
    static constexpr float kContactInterval = 0.05f;
    static constexpr int kKnockBackFrames = 10;

    BulletSkill11Pierce* SetBulletDir(engine::Vector3 direction, int pierce);

    void FixedUpdate() override;

private:
    engine::Routine AutoHide();
    engine::Routine ContactTask();
};
