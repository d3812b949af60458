/*
 * Turns colliders and unit references into enemies that can be hit or aimed at. The circle search
 * resolves its hits through EnemyOf; LiveTarget and LivingNearestEnemy both apply IsLivingUnit, so
 * a killed enemy that is still referenced is dropped.
 */
#include "game/skills/skill_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics2d.h"
#include "game/enemies/enemy_manager.h"
#include "game/player/base_bullet.h"
#include "game/player/collider_unit.h"

namespace skill_targets {

EnemyUnit* EnemyOf(const engine::Collider2D* collider, bool needEnemyTag) {
    EnemyUnit* enemy = UnitOf<EnemyUnit>(collider);
    if (enemy && needEnemyTag && !collider->gameObject()->CompareTag(BaseBullet::TAG_ENEMY)) return nullptr;
    return enemy;
}

void EnemiesInCircle(engine::Vector2 centre, float radius, int layerMask, bool needEnemyTag,
                     std::vector<engine::Collider2D*>& scratch, std::vector<EnemyUnit*>& out) {
    out.clear();
    engine::Physics2D::OverlapCircleNonAlloc(centre, radius, scratch, layerMask);
    // One entry per collider: an enemy met through two of them is listed twice. Life is not
    // checked here.
    for (engine::Collider2D* c : scratch) {
        if (EnemyUnit* e = EnemyOf(c, needEnemyTag)) out.push_back(e);
    }
}

bool IsLiving(const EnemyUnit* enemy) {
    return enemy && !enemy->isDead() && enemy->isActiveAndEnabled() && enemy->physUnit && enemy->physUnit->IsAlive();
}

bool IsLivingUnit(const Fake2dPhysUnit* unit) {
    if (!unit || !unit->IsAlive()) return false;
    // A unit without an EnemyUnit on its object is judged by IsAlive() alone.
    const EnemyUnit* enemy = unit->gameObject()->GetComponent<EnemyUnit>();
    return !enemy || !enemy->isDead();
}

Fake2dPhysUnit* LiveTarget(Fake2dPhysUnit* unit) { return IsLivingUnit(unit) ? unit : nullptr; }

Fake2dPhysUnit* LivingNearestEnemy() {
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager) return nullptr;
    // When this one is dead, no other enemy is looked for.
    Fake2dPhysUnit* nearest = manager->nearestEnemy.get();
    return IsLivingUnit(nearest) ? nearest : nullptr;
}

}  // namespace skill_targets
