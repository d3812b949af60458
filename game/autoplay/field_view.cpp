/*
 * Fills a SteerView from the enemy manager and the hero's item collector. Living enemies and
 * common pick-ups come straight from kept lists, while strikes, hearts and chests are found by
 * going from a template to its pool and from the pool to the children now shown. ReadField drives
 * the rest and only appends to the view's lists, so the caller hands it an empty view. Any source
 * that is missing simply leaves its list short.
 */
#include "game/autoplay/field_view.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/world.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy_bullet_unit.h"
#include "game/enemies/enemy_manager.h"
#include "game/enemies/enemy_unit.h"
#include "game/flow/player_controller.h"
#include "game/pickups/base_collectible_item.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/base_bullet.h"
#include "game/player/player_physics.h"

using engine::Vector2;

namespace {

// The search before the insert keeps a pool shared by several templates from being listed twice,
// which would report each of its copies twice. A null template, or one with no pool yet, adds
// nothing.
void AddPool(const PooledObject* poolTemplate, std::vector<const ObjectPool*>& pools) {
    const ObjectPool* pool = poolTemplate ? poolTemplate->poolInstanceForTemplate.get() : nullptr;
    if (pool && std::find(pools.begin(), pools.end(), pool) == pools.end()) pools.push_back(pool);
}

// The field lies flat on x and z, so height is dropped and z becomes the second coordinate.
Vector2 Ground(const BaseCollectibleItem& item) {
    const engine::Vector3 p = item.transform()->position();
    return Vector2(p.x, p.z);
}

}  // namespace

std::vector<const ObjectPool*> AttackPools(const EnemyManager& enemies) {
    std::vector<const ObjectPool*> pools;
    if (!enemies.enemyWaveData) return pools;
    for (const EnemyWave& wave : enemies.enemyWaveData->enemyWaves) {
        const EnemyUnit* kind = wave.enemyTemplate.get();
        // Enemies without a skill set have no attack pools to offer.
        if (!kind || !kind->enemySkills) continue;
        for (const SkillBulletWave& attack : kind->enemySkills->enemySkillWaves)
            AddPool(attack.bulletUnitTemplate.get(), pools);
    }
    return pools;
}

std::vector<engine::GameObject*> ShownCopies(const std::vector<const ObjectPool*>& pools) {
    std::vector<engine::GameObject*> shown;
    for (const ObjectPool* pool : pools) {
        if (!pool) continue;
        for (engine::Transform* child : pool->transform()->children()) {
            engine::GameObject* go = child->gameObject();
            // A copy already marked for destruction may still be a child of the pool, so being
            // active is not enough.
            if (!go->activeInHierarchy() || go->destroyRequested()) continue;
            shown.push_back(go);
        }
    }
    if (shown.size() < 2) return shown;
    // A scene keeps its objects in the order they were made, and the scenes in load order.
    const std::vector<engine::Scene*> scenes = engine::World::Current().LiveScenes();
    // Orders by scene position first, then by instance id: (0, 90) comes before (1, 5). A scene
    // absent from the list gets the index past the end, so its copies sort last.
    auto rank = [&scenes](const engine::GameObject* go) {
        const auto at = std::find(scenes.begin(), scenes.end(), go->scene());
        return std::pair<std::ptrdiff_t, std::uint64_t>(at - scenes.begin(), go->GetInstanceID());
    };
    std::sort(shown.begin(), shown.end(),
              [&rank](const engine::GameObject* a, const engine::GameObject* b) { return rank(a) < rank(b); });
    return shown;
}

void ReadField(PlayerController& pc, const EnemyManager* enemies, SteerView& view) {
    view.hero = pc.playerPhysics ? pc.playerPhysics->pos2D() : Vector2(0.0f);
    if (enemies) {
        view.enemies.reserve(enemies->aliveEnemy.size());
        for (const auto& e : enemies->aliveEnemy) {
            if (!e || !e->physUnit || !e->isActiveAndEnabled()) continue;
            view.enemies.push_back(e->physUnit->pos2D());
        }
        for (engine::GameObject* copy : ShownCopies(AttackPools(*enemies))) {
            const auto* strike = copy->GetComponent<EnemyBulletUnit>();
            // A shown copy counts as a strike only when its bullet and physics body are both
            // there, since position and radius are read from them.
            if (!strike || !strike->bullet || !strike->bullet->physUnit) continue;
            const engine::Vector3 p = strike->bullet->physUnit->pos3D();
            view.hazards.push_back({Vector2(p.x, p.z), strike->bullet->aoeRange});
        }
    }
    PlayerItemCollect* collect = pc.playerItemCollect.get();
    // Without a collector there are neither pick-ups nor rare items, but the enemies and hazards
    // read above stay in the view.
    if (!collect) return;
    view.pickups.reserve(collect->allItemCanCollect.size());
    for (const auto& item : collect->allItemCanCollect) {
        // An item already flying to the hero needs no walk.
        if (!item || item->isCollecting || !item->gameObject()->activeInHierarchy()) continue;
        view.pickups.push_back(Ground(*item));
    }
    // Hearts and chests: only the collector places them.
    std::vector<const ObjectPool*> rarePools;
    AddPool(collect->itemHeartTemplate.get(), rarePools);
    AddPool(collect->itemChestTemplate.get(), rarePools);
    for (engine::GameObject* copy : ShownCopies(rarePools)) {
        const auto* item = copy->GetComponent<BaseCollectibleItem>();
        if (!item || item->isCollecting) continue;
        // A chest counts only while it is lying; hearts fail the cast and pass straight through.
        if (const auto* chest = dynamic_cast<const ItemChest*>(item); chest && !chest->isLying()) continue;
        view.rare.push_back(Ground(*item));
    }
}
