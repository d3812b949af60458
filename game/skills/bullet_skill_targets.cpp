/*
 * Turns colliders into the enemies behind them and filters aims. EnemiesInCircle runs the overlap
 * query into the caller's scratch list and passes the hits through EnemyOnCollider, which looks
 * for the enemy on the collider's parent. LiveTarget stands apart and checks a single unit.
 */
#include "game/skills/bullet_skill_targets.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/base_bullet.h"

EnemyUnit* EnemyOnCollider(const engine::Collider2D* collider, bool needEnemyTag) {
    if (!collider || !collider->gameObject()) return nullptr;
    if (needEnemyTag && !collider->gameObject()->CompareTag(BaseBullet::TAG_ENEMY)) return nullptr;
    engine::Transform* parent = collider->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<EnemyUnit>() : nullptr;
}

void EnemiesInCircle(engine::Vector2 centre, float radius, int layerMask, bool needEnemyTag,
                     std::vector<engine::Collider2D*>& scratch, std::vector<EnemyUnit*>& out) {
    out.clear();
    engine::Physics2D::OverlapCircleNonAlloc(centre, radius, scratch, layerMask);
    for (engine::Collider2D* c : scratch) {
        // Entries are made per collider, and neither repeats nor dead enemies are filtered here.
        if (EnemyUnit* e = EnemyOnCollider(c, needEnemyTag)) out.push_back(e);
    }
}

Fake2dPhysUnit* LiveTarget(Fake2dPhysUnit* unit) {
    if (!unit || !unit->IsAlive()) return nullptr;
    // A unit without an EnemyUnit component needs to pass just the IsAlive test.
    if (const EnemyUnit* e = unit->GetComponent<EnemyUnit>(); e && e->isDead()) return nullptr;
    return unit;
}
