#pragma once
// What the hero's projectiles hit and chase: the enemy behind a collider found by a
// query, and an aim that is still worth following.
#include <vector>

#include "engine/math/math.h"

namespace engine {
class Collider2D;
}
class EnemyUnit;
class Fake2dPhysUnit;

// The enemy on the collider's parent, or nullptr. needEnemyTag: also nullptr when the
// collider is not tagged "Enemy".
EnemyUnit* EnemyOnCollider(const engine::Collider2D* collider, bool needEnemyTag = false);

// Every enemy whose collider overlaps the circle, into out (cleared first).
void EnemiesInCircle(engine::Vector2 centre, float radius, int layerMask, bool needEnemyTag,
                     std::vector<engine::Collider2D*>& scratch, std::vector<EnemyUnit*>& out);

// The unit while it is worth aiming at: shown, and, for an enemy, not killed. A killed
// enemy is parked far away until its pool takes it, so aiming at it sends shots off the field.
Fake2dPhysUnit* LiveTarget(Fake2dPhysUnit* unit);
