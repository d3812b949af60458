#pragma once
// A ball circling the hero: its model hangs under a pivot that follows the hero and
// turns bulletSpeed degrees every physics step. It burns every enemy it touches,
// 20 times a second, until its skill takes it back.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/player/base_bullet.h"

namespace engine {
class Collider2D;
}
class EnemyUnit;

class BulletSkill2FireBall : public BaseBullet {
public:
    engine::Ref<engine::Transform> rotateBulletRoot;  // the pivot that turns, the model under it
    engine::Ref<engine::Transform> host;              // the hero's model

    static constexpr float kContactRadius = 0.5f;
    static constexpr float kContactInterval = 0.05f;

    // Puts the ball aoeRange from the host, angle degrees round from the world's forward
    // axis; it then turns by a quarter of the skill's speed, in degrees per physics step.
    BulletSkill2FireBall* SetBulletPositionRotate(engine::Transform* hostModel, float radius, float skillSpeed,
                                                  float angle);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Routine ContactTask();
    std::vector<engine::Collider2D*> scratch_;
    std::vector<EnemyUnit*> found_;
};
