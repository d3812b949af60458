/*
 * Fires a ring of pooled missiles from a coroutine, turning each index into a compass angle and
 * launching from wherever the hero stands on that frame.
 */
#include "game/skills/skill11_missles.h"

#include <cmath>

#include "game/core/coroutine_extensions.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill11Missles::GenerateBullet() {
    const int count = TrueProjectileCount();
    // No missiles, no ring: the spacing would divide by zero.
    if (count <= 0) co_return;
    // Fixed once for the whole ring: 8 missiles give steps of 45 degrees.
    const float step = 360.0f / static_cast<float>(count);
    PlayGameSound(SoundType::Skill11Shoot);
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        co_await CoroutineExtensions::waitForEndOfFrame;
        if (!bulletTemplate || !host) co_return;
        auto* missile = bulletTemplate->GetPooledInstance<BulletSkill11Pierce>();
        if (!missile) co_return;
        const engine::Vector3 at = host->pos3D();
        missile->SetPositon3D(at.x, at.y, at.z);
        missile->dmg = TrueDamage();
        // The angle runs from +Z towards +X, hence sine for x and cosine for z. With 4 missiles,
        // index 0 flies along +Z and index 1, at 90 degrees, along +X.
        const float theta = step * static_cast<float>(i) * engine::math::Deg2Rad;
        missile->SetBulletDir(engine::Vector3(std::sin(theta), 0.0f, std::cos(theta)), TruePierceCount());
        RegisterBullet(missile);
    }
}
