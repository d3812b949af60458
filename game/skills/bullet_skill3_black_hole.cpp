/*
 * Drifts a hole in a straight line, holds the enemies it meets in contactsEnemies and throws the
 * survivors out at the end. MainTask repeats one cycle: AddContactEnemy takes in new enemies,
 * PullStep moves the held ones over 0.1 s, and CheckContactEnemy hurts them and drops the lost
 * ones; ExplodeBullet then empties the map. Entries are keyed by enemy id, and the later steps
 * look them up through Held, so a dead or reused enemy is left alone.
 */
#include "game/skills/bullet_skill3_black_hole.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/utils.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;
using engine::Vector3;

BulletSkill3BlackHole* BulletSkill3BlackHole::InitBullet() {
    // Shortens the value in place, so bulletDuration must be set anew before each call: 4 becomes
    // 3, and a second call would make it 2.25.
    bulletDuration *= 0.75f;
    if (bulletEff) bulletEff->transform()->SetLocalScale(Vector3(aoeRange));
    firstDir = engine::math::Normalize(Utils::GetRandomPosBetweenRange(0.0f, 1.0f));
    return this;
}

void BulletSkill3BlackHole::OnEnable() {
    contactsEnemies.clear();
    StartCoroutine(MainTask());
}

void BulletSkill3BlackHole::FixedUpdate() {
    if (!physUnit || !physUnit->obj2d) return;
    const Vector2 p = physUnit->pos2D() + firstDir * (engine::Time::fixedDeltaTime * bulletSpeed);
    physUnit->obj2d->SetPosition(Vector3(p.x, p.y, 0.0f));
}

void BulletSkill3BlackHole::Update() {
    if (physUnit) physUnit->Validate3DPos();
    if (swirl) {
        spin_ = std::fmod(spin_ - 240.0f * engine::Time::deltaTime, 360.0f);
        swirl->SetLocalEulerAngles(Vector3(0.0f, spin_, 0.0f));
    }
}

EnemyUnit* BulletSkill3BlackHole::Held(int key, const engine::Ref<EnemyUnit>& entry) {
    EnemyUnit* e = entry.get();
    // An enemy object spawned again carries another id than its key, which marks the entry as
    // stale.
    if (!e || e->id != key || e->isBoss || !skill_targets::IsLiving(e)) return nullptr;
    return e;
}

// One routine throughout: a finished inner routine hands back only on the next frame,
// which would stretch every 0.1 s cycle.
engine::Routine BulletSkill3BlackHole::MainTask() {
    if (bulletEff) bulletEff->Play();
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    float elapsed = 0.0f;
    while (elapsed < bulletDuration) {
        AddContactEnemy();
        // The pull: now and after each physics step, until 0.1 s of steps have passed.
        float waited = 0.0f;
        PullStep(engine::Time::fixedDeltaTime);
        // The margin absorbs rounding: with a 0.02 s step five steps make 0.1 s, and a sum a hair
        // short would add a sixth. The pull before the loop brings that to six pulls per cycle.
        while (waited < 0.1f - 1e-4f) {
            co_await CoroutineExtensions::waitForFixedUpdate;
            waited += engine::Time::fixedDeltaTime;
            PullStep(engine::Time::fixedDeltaTime);
        }
        CheckContactEnemy();
        elapsed += 0.1f;
    }
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    ExplodeBullet();
    ReturnToPool();
}

void BulletSkill3BlackHole::AddContactEnemy() {
    if (!physUnit) return;
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(physUnit->pos2D(), aoeRange, targetLayerMask)) {
        EnemyUnit* e = skill_targets::EnemyOf(c);
        if (!skill_targets::IsLiving(e)) continue;
        if (e->isBoss) {
            // Bosses are not held: they are hurt directly, and only in cycles that find them in
            // range.
            e->TakeDamage(dps / 10.0f);
            continue;
        }
        if (contactsEnemies.count(e->id)) continue;
        contactsEnemies.emplace(e->id, e);
        e->RemoveCollider();
        // Held enemies are carried by the hole alone: nothing of their own walk may remain.
        e->physUnit->SetVelocity(Vector2(0.0f));
    }
}

void BulletSkill3BlackHole::CheckContactEnemy() {
    std::vector<int> gone;
    for (auto& [key, entry] : contactsEnemies) {
        if (EnemyUnit* e = Held(key, entry)) {
            e->TakeDamage(dps / 10.0f);
        } else {
            // Erasing inside the loop would invalidate its iterator. An enemy killed by this tick
            // stays until the next check finds it dead.
            gone.push_back(key);
        }
    }
    for (int key : gone) contactsEnemies.erase(key);
}

void BulletSkill3BlackHole::PullStep(float step) {
    if (!physUnit) return;
    const float reach = step * bulletSpeed;
    const Vector2 hole2D = physUnit->pos2D();
    const Vector3 hole3D = physUnit->pos3D();
    for (auto& [key, entry] : contactsEnemies) {
        EnemyUnit* e = Held(key, entry);
        if (!e || !e->physUnit->mainObj) continue;
        const Vector3 q = e->physUnit->pos3D() + Vector3(firstDir.x, 0.0f, firstDir.y) * reach;
        const Vector2 d = hole2D - Vector2(q.x, q.z);
        // Toward the hole turned by 45°: the enemies circle it instead of falling in.
        const Vector3 u = engine::math::Normalize(Vector3(d.x - d.y, 0.0f, d.y + d.x));
        // The goal sits half an aoeRange from the centre, past the hole as seen from the enemy,
        // and is worked out anew in each step.
        const Vector3 t = hole3D + u * (aoeRange * 0.5f);
        const Vector3 toT = t - q;
        const float dist = engine::math::Magnitude(toT);
        // Within reach the enemy lands on t instead of overshooting; the second test avoids
        // dividing by zero when reach is 0.
        const Vector3 next = dist <= reach || dist <= 0.00001f ? t : q + toT / dist * reach;
        e->physUnit->mainObj->SetPosition(next);
        e->physUnit->Validate2DPos();
    }
}

void BulletSkill3BlackHole::ExplodeBullet() {
    if (bulletEff) bulletEff->Stop();
    if (!physUnit) return;
    const Vector3 centre = physUnit->pos3D();
    for (auto& [key, entry] : contactsEnemies) {
        EnemyUnit* e = Held(key, entry);
        if (!e) continue;
        e->TakeDamage(dmg);
        if (!skill_targets::IsLiving(e) || !e->physUnit->mainObj) continue;
        const Vector2 o = Utils::GetRandomPosBetweenRange(10.0f, 15.0f);
        const float h = engine::Random::Range(5.0f, 8.0f);
        const float t = engine::Random::Range(0.7f, 1.0f);
        engine::Transform& model = *e->physUnit->mainObj;
        engine::MoveX(model, centre.x + o.x, t).SetEase(engine::Ease::Linear);
        // Up and back in two halves: with t = 0.8 the rise and the fall take 0.4 s each and end
        // together with the sideways moves.
        engine::MoveY(model, h, t * 0.5f).SetLoops(2, engine::LoopType::Yoyo);
        engine::MoveZ(model, centre.z + o.y, t).SetEase(engine::Ease::Linear);
        e->StartEnableColliderTask(1.0f);
    }
    contactsEnemies.clear();
}
