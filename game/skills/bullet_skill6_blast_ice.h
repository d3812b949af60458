#pragma once
// A burst of ice where the hero stood: 0.1 s after it shows, every enemy within
// aoeRange is hurt and knocked back; a second later it goes back to its pool.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

namespace engine {
class Collider2D;
}
class EnemyUnit;

class BulletSkill6BlastIce : public BaseBullet {
public:
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Ref<engine::Transform> host;

    static constexpr float kBlastDelay = 0.1f;
    static constexpr float kLinger = 1.0f;
    static constexpr int kKnockBackFrames = 12;

    // Placed at the host, its model as wide as the area (aoeRange + 0.2); it stays there.
    BulletSkill6BlastIce* InitBullet(engine::Transform* hostModel);

    void OnEnable() override;

private:
    engine::Routine BlastTask();
    std::vector<engine::Collider2D*> scratch_;
    std::vector<EnemyUnit*> found_;
};
