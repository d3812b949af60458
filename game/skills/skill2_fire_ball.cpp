#include "game/skills/skill2_fire_ball.h"

#include "game/core/coroutine_extensions.h"
#include "game/presentation/sound_controller.h"

void Skill2FireBall::ReActivate() {
    DeActivate();
    if (HostAlive()) StartCoroutine(GenAllBulletSkill());
}

engine::Routine Skill2FireBall::GenAllBulletSkill() {
    co_await CoroutineExtensions::waitForEndOfFrame;
    const int count = TrueProjectileCount();
    // No balls, no ring: the spacing below would divide by zero.
    if (count <= 0 || !bulletTemplate || !host) co_return;
    const float radius = TrueAoeRange();
    const float skillSpeed = TrueBulletSpeed();
    const float damage = TrueDamage();
    PlayGameSound(SoundType::Skill2Shoot);
    for (int i = 0; i < count; ++i) {
        auto* ball = bulletTemplate->GetPooledInstance<BulletSkill2FireBall>();
        if (!ball) break;
        const engine::Vector3 at = host->pos3D();
        ball->SetPositon3D(at.x, at.y, at.z);
        ball->SetBulletPositionRotate(host->mainObj.get(), radius, skillSpeed, 360.0f / static_cast<float>(count) * i);
        ball->dmg = damage;
        // The same copies come back at each rebuild, already marked: register them every time.
        ball->id = 1;
        engine::Ref<BulletSkill2FireBall> ref = ball;
        onDeActivate.push_back([ref] {
            if (BulletSkill2FireBall* b = ref.get()) b->ReturnToPool();
        });
    }
}
