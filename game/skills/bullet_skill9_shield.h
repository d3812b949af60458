#pragma once
// A shield around the hero: while it is up, enemy contact does no harm. It holds for
// bulletDuration, then fades for 1 s without protecting and goes back to its pool.
// Only the shield that raised the hero's invincibility lowers it, so a shield that is
// replaced while still up cannot end its successor's protection.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "game/player/base_bullet.h"

class HeroStats;

class BulletSkill9Shield : public BaseBullet {
public:
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Ref<engine::Transform> host;
    bool stopping = false;

    static constexpr float kFade = 1.0f;

    // Around the host; it follows it every frame.
    BulletSkill9Shield* InitBullet(engine::Transform* hostModel);
    // Ends the protection at once and starts the fade; nothing when already fading.
    void ForceStop();
    // This shield is the one keeping the hero invincible.
    bool holdsInvincibility() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine TimerTask();
    engine::Routine FadeTask();
    void Stop();
    void Raise();
    void Lower();
    HeroStats* Run() const;
    engine::Coroutine timer_;
};
