#pragma once
// The lightning bolt: hops through the air 0.1 s at a time, jumps from enemy to enemy
// and hurts each one it reaches, until it has hurt targetCount of them or 5 s have
// passed. The first jump goes to an enemy within 15 units; later ones to enemies
// drawn from the living list of the moment the volley began.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_unit.h"
#include "game/player/base_bullet.h"

class BulletSkill1LightningChain : public BaseBullet {
public:
    int _contactEnemy = 0;
    engine::Ref<engine::ParticleSystem> bulletEff;
    int targetCount = 0;
    int lastHitEnemyId = -1;  // within one flight: the next jump goes elsewhere
    // The drawn line: thin stretched pieces laid along the last hops, reused in turn.
    std::vector<engine::Ref<engine::Transform>> lineSegments;

    // Starts a flight, forgetting what the copy hit before; targetList is the living list
    // taken when the volley began.
    void SetTargetList(int count, const std::vector<engine::Ref<EnemyUnit>>& targetList);

    // The enemy on the first collider overlapping the circle of range around root.
    EnemyUnit* FindTarget(engine::Vector2 root, float range) const;
    // Where a path to target ends: over the target, or a random spot near root when the
    // target is missing, dead or the one aimed at last.
    engine::Vector3 UpdateBulletTarget(EnemyUnit* target, engine::Vector3 root);
    // The points a path of hops about desireDistance long passes through, at random heights.
    static std::vector<engine::Vector3> RandomVectorsBetween(engine::Vector3 start, engine::Vector3 end,
                                                             float desireDistance);
    // Hops to each point, then ends on the target; hurts it only when the path ended on it.
    engine::Routine FindPathToTarget(engine::Ref<EnemyUnit> target);

    void OnDisable() override;

private:
    engine::Routine ContactTask();
    engine::Routine AutoHideTask();
    // A hop: the line drawn to nextPos and the model's 0.1 s move there; the caller
    // waits the hop out and then lands it.
    engine::Tween UpdateLineRenderer(engine::Vector3 nextPos);
    void Land(engine::Tween& hop);
    void LayLine(engine::Vector3 from, engine::Vector3 to);
    void HideLine();

    std::vector<engine::Ref<EnemyUnit>> targetList_;
    // The enemy the current path was aimed at, and its id then: only it may be hurt.
    engine::Ref<EnemyUnit> aimed_;
    int aimedId_ = -1;
    std::size_t nextSegment_ = 0;
};
