#include "game/skills/skill9_invincibility.h"

#include "game/core/coroutine_extensions.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill9Invincibility::GenerateBullet() {
    co_await CoroutineExtensions::waitForEndOfFrame;
    if (BulletSkill9Shield* old = activeBullet.get()) old->ForceStop();
    if (!bulletTemplate) co_return;
    auto* shield = bulletTemplate->GetPooledInstance<BulletSkill9Shield>();
    activeBullet = shield;
    if (!shield) co_return;
    PlayGameSound(SoundType::Skill9Shoot);
    shield->bulletDuration = TrueBulletDuration();
    shield->InitBullet(host ? host->mainObj.get() : nullptr);
    // Each copy is registered, so a reset also takes back a shield that is still fading.
    RegisterBullet(shield);
}
