#pragma once
// What the skills aim at: the enemy behind a collider found by a hit test, and
// whether an enemy (or the manager's nearest one) is still alive to be aimed at.
// A dead enemy may stay referenced for a while, parked far from the field.
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/collider2d.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/fake2d_phys_unit.h"

namespace skill_targets {

// The enemy on the collider's parent object, or nullptr. needEnemyTag: also nullptr when
// the collider is not tagged "Enemy".
EnemyUnit* EnemyOf(const engine::Collider2D* collider, bool needEnemyTag = false);
// Every enemy whose collider overlaps the circle, into out (cleared first).
void EnemiesInCircle(engine::Vector2 centre, float radius, int layerMask, bool needEnemyTag,
                     std::vector<engine::Collider2D*>& scratch, std::vector<EnemyUnit*>& out);
// Shown, on the field and not killed.
bool IsLiving(const EnemyUnit* enemy);
// A physics unit that is alive and, when it is an enemy's, whose enemy is not killed.
bool IsLivingUnit(const Fake2dPhysUnit* unit);
// The unit while it is worth aiming at (IsLivingUnit), else nullptr.
Fake2dPhysUnit* LiveTarget(Fake2dPhysUnit* unit);
// The enemy manager's nearest enemy while it is alive; nullptr otherwise.
Fake2dPhysUnit* LivingNearestEnemy();

}  // namespace skill_targets
