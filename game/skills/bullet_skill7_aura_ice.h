#pragma once
// A lasting ring of frost around the hero: it follows the hero every frame and, five
// times a second, hurts every enemy within aoeRange and keeps it slowed. It has no end
// of its own; its skill takes it back at the run's reset.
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

class BulletSkill7AuraIce : public BaseBullet {
public:
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Ref<engine::Transform> host;

    static constexpr float kPulseInterval = 0.2f;
    static constexpr float kSlowDuration = 0.2f;

    // At the host, its model as wide as the area (aoeRange + 0.2).
    BulletSkill7AuraIce* InitBullet(engine::Transform* hostModel);

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine PulseTask();
    std::vector<engine::Collider2D*> scratch_;
    std::vector<EnemyUnit*> found_;
};
