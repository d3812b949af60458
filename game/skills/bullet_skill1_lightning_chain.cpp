#include "game/skills/bullet_skill1_lightning_chain.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/utils.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kHopTime = 0.1f;
constexpr float kOverTargetHeight = 2.5f;

}  // namespace

void BulletSkill1LightningChain::SetTargetList(int count, const std::vector<engine::Ref<EnemyUnit>>& targetList) {
    targetCount = count;
    targetList_ = targetList;
    // A copy taken again from its pool starts afresh: the enemy it hit last in its previous
    // flight is fair game again, or a lone enemy would never be hurt twice.
    _contactEnemy = 0;
    lastHitEnemyId = -1;
    aimed_ = nullptr;
    aimedId_ = -1;
    HideLine();
    StartCoroutine(AutoHideTask());
    StartCoroutine(ContactTask());
}

void BulletSkill1LightningChain::OnDisable() {
    // lastHitEnemyId stays, so the next flight also refuses the enemy this one aimed at last.
    targetList_.clear();
    aimed_ = nullptr;
}

engine::Routine BulletSkill1LightningChain::AutoHideTask() {
    co_await CoroutineExtensions::GetWaitForSeconds(5.0f);
    ReturnToPool();
}

engine::Routine BulletSkill1LightningChain::ContactTask() {
    _contactEnemy = 0;
    if (!physUnit) co_return;
    engine::Tween still = UpdateLineRenderer(physUnit->pos3D());  // goes nowhere: only spends a hop
    co_await CoroutineExtensions::GetWaitForSeconds(kHopTime);
    Land(still);
    if (bulletEff) bulletEff->Play();
    co_await FindPathToTarget(FindTarget(physUnit->pos2D(), 15.0f));
    // Hits are counted, not paths: a path to a random spot adds nothing, so with no target left to
    // hit the bolt wanders until the 5 s timer ends it.
    while (_contactEnemy < targetCount) {
        EnemyUnit* next = nullptr;
        if (!targetList_.empty())
            next = targetList_[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(targetList_.size())))]
                       .get();
        co_await FindPathToTarget(next);
    }
    ReturnToPool();
}

EnemyUnit* BulletSkill1LightningChain::FindTarget(Vector2 root, float range) const {
    const Vector2 here = physUnit ? physUnit->pos2D() : root;
    // ContactTask passes the bolt's own position, so root - here is zero and the cast has no way
    // to sweep: it tests the circle around root.
    const Vector2 dir = engine::math::Normalize(root - here);
    engine::RaycastHit2D hit = engine::Physics2D::CircleCast(root, range, dir, range, targetLayerMask);
    return skill_targets::EnemyOf(hit.collider);
}

Vector3 BulletSkill1LightningChain::UpdateBulletTarget(EnemyUnit* target, Vector3 root) {
    aimed_ = nullptr;
    aimedId_ = -1;
    // The id is stored on aiming, not on hitting, and a random spot leaves it as it is. Drawing
    // living enemies 7, 7, 9, 7 therefore leads to 7, a random spot, 9, 7.
    if (target && target->id == lastHitEnemyId) target = nullptr;
    if (skill_targets::IsLiving(target)) {
        lastHitEnemyId = target->id;
        aimed_ = target;
        aimedId_ = target->id;
        const Vector3 at = target->physUnit->pos3D();
        return Vector3(at.x, kOverTargetHeight, at.z);
    }
    const Vector2 o = Utils::GetRandomPosBetweenRange(5.0f, aoeRange);
    const float h = engine::Random::Range(4.5f, 7.0f);
    return Vector3(root.x + o.x, h, root.z + o.y);
}

std::vector<Vector3> BulletSkill1LightningChain::RandomVectorsBetween(Vector3 start, Vector3 end,
                                                                      float desireDistance) {
    std::vector<Vector3> points;
    const Vector3 v = end - start;
    const float length = engine::math::Magnitude(v);
    const Vector3 dir = length <= 0.00001f ? Vector3(0.0f) : v / length;
    const int n = desireDistance > 0 ? static_cast<int>(std::floor(length / desireDistance)) : 0;
    // The end point is left to the caller. A length of 7 with desireDistance 2 gives n = 3 and
    // points about 2 and 4 along, then a last hop of about 3; below 4 units there are no points
    // and the path is one hop.
    if (n < 2) return points;
    points.reserve(static_cast<std::size_t>(n - 1));
    for (int k = 1; k < n; ++k) {
        const Vector2 j = Utils::GetRandomPosBetweenRange(0.0f, 1.0f);
        const float h = engine::Random::Range(4.5f, 7.0f);
        const float along = desireDistance * static_cast<float>(k);
        points.emplace_back(start.x + dir.x * along + j.x, h, start.z + dir.z * along + j.y);
    }
    return points;
}

engine::Routine BulletSkill1LightningChain::FindPathToTarget(engine::Ref<EnemyUnit> target) {
    if (!physUnit) co_return;
    const Vector3 from = physUnit->pos3D();
    Vector3 dest = UpdateBulletTarget(target.get(), Vector3(from.x, 0.0f, from.z));
    // The hops run here rather than as routines of their own: a finished inner routine
    // hands back only on the next frame, which would stretch every hop.
    for (const Vector3& p : RandomVectorsBetween(from, dest, 2.0f)) {
        engine::Tween hop = UpdateLineRenderer(p);
        co_await CoroutineExtensions::GetWaitForSeconds(kHopTime);
        Land(hop);
    }
    // The target has moved on a little while the bolt hopped: the last hop lands on it.
    auto reached = [this, &target] {
        // aimed_ is null when a random spot was chosen, and a changed id betrays an enemy spawned
        // again in the same object.
        EnemyUnit* t = target.get();
        return t && aimed_.get() == t && t->id == aimedId_ && skill_targets::IsLiving(t);
    };
    if (reached()) {
        const Vector3 at = target->physUnit->pos3D();
        dest = Vector3(at.x, kOverTargetHeight, at.z);
    }
    engine::Tween last = UpdateLineRenderer(dest);
    co_await CoroutineExtensions::GetWaitForSeconds(kHopTime);
    Land(last);
    // Only a path that ended on its target hurts: a random spot beside the bolt, or an
    // enemy that died (or was spawned again elsewhere) on the way, is not a hit.
    if (!reached()) co_return;
    target->TakeDamage(dmg);
    ++_contactEnemy;
}

engine::Tween BulletSkill1LightningChain::UpdateLineRenderer(Vector3 nextPos) {
    if (!physUnit || !physUnit->mainObj) return {};
    LayLine(physUnit->pos3D(), nextPos);
    return engine::Move(*physUnit->mainObj, nextPos, kHopTime).SetEase(engine::Ease::Linear);
}

void BulletSkill1LightningChain::Land(engine::Tween& hop) {
    if (hop.IsActive()) hop.Complete();  // the wait and the tween may end a frame apart
    // The hop moved only the model, and FindTarget searches from pos2D.
    if (physUnit) physUnit->Validate2DPos();
}

void BulletSkill1LightningChain::LayLine(Vector3 from, Vector3 to) {
    if (lineSegments.empty()) return;
    const Vector3 d = to - from;
    const float length = engine::math::Magnitude(d);
    // The opening hop on the spot ends here, and the division by length below stays defined.
    if (length < 0.01f) return;
    // With 4 pieces the fifth hop takes piece 0 again, the oldest one.
    engine::Transform* piece = lineSegments[nextSegment_ % lineSegments.size()].get();
    ++nextSegment_;
    if (!piece) return;
    const float yaw = std::atan2(d.x, d.z) * engine::math::Rad2Deg;
    // A positive pitch tips the nose down, hence the minus: a hop of (0, 3, 4) has length 5, yaw 0
    // and pitch about -37.
    const float pitch = -std::asin(d.y / length) * engine::math::Rad2Deg;
    piece->SetPositionAndRotation((from + to) * 0.5f, engine::math::Euler(Vector3(pitch, yaw, 0.0f)));
    Vector3 s = piece->localScale();
    piece->SetLocalScale(Vector3(s.x, s.y, length));
    piece->gameObject()->SetActive(true);
}

void BulletSkill1LightningChain::HideLine() {
    for (auto& piece : lineSegments)
        if (piece) piece->gameObject()->SetActive(false);
    nextSegment_ = 0;
}
