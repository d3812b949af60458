#include "game/skills/skill_targets.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy_manager.h"

namespace skill_targets {

EnemyUnit* EnemyOf(const engine::Collider2D* collider) {
    if (!collider) return nullptr;
    engine::Transform* parent = collider->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyUnit>() : nullptr;
}

bool IsLiving(const EnemyUnit* enemy) {
    return enemy && !enemy->isDead() && enemy->isActiveAndEnabled() && enemy->physUnit && enemy->physUnit->IsAlive();
}

bool IsLivingUnit(const Fake2dPhysUnit* unit) {
    if (!unit || !unit->IsAlive()) return false;
    const EnemyUnit* enemy = unit->gameObject()->GetComponent<EnemyUnit>();
    return !enemy || !enemy->isDead();
}

Fake2dPhysUnit* LivingNearestEnemy() {
    EnemyManager* manager = EnemyManager::Instance();
    if (!manager) return nullptr;
    Fake2dPhysUnit* nearest = manager->nearestEnemy.get();
    return IsLivingUnit(nearest) ? nearest : nullptr;
}

}  // namespace skill_targets
