/*
 * Launches pooled bolts from the hero in a timed loop, all of them choosing victims from one list
 * of enemies taken as the volley begins.
 */
#include "game/skills/skill1_lightning_chain.h"

#include <vector>

#include "engine/core/random.h"
#include "game/core/coroutine_extensions.h"
#include "game/enemies/enemy_manager.h"
#include "game/presentation/sound_controller.h"

engine::Routine Skill1LightningChain::GenerateBullet() {
    std::vector<engine::Ref<EnemyUnit>> snapshot;
    // A copy, so enemies spawning or dying during the waits don't change the list under the bolts.
    // Without a manager it stays empty, and the bolts are launched with no candidates.
    if (EnemyManager* manager = EnemyManager::Instance()) snapshot = manager->aliveEnemy;
    co_await CoroutineExtensions::waitForEndOfFrame;
    for (int i = 0; i < TrueProjectileCount(); ++i) {
        if (!bulletTemplate || !host) co_return;
        auto* bolt = bulletTemplate->GetPooledInstance<BulletSkill1LightningChain>();
        if (!bolt) co_return;
        const engine::Vector3 at = host->pos3D();
        bolt->SetPositon3D(at.x, at.y, at.z);
        bolt->dmg = TrueDamage();
        // Rolled anew for each bolt between 8 and 12, independent of the skill's own range stat.
        bolt->aoeRange = engine::Random::Range(8.0f, 12.0f);
        bolt->SetTargetList(TruePierceCount(), snapshot);
        RegisterBullet(bolt);
        PlayGameSound(SoundType::Skill1Shoot);
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    }
}
