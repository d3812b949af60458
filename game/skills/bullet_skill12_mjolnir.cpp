/*
 * Enabling the copy starts one routine that runs its whole life: choosing the spot, the fall, the
 * impact, the burn and the return to the pool. The skill has to set the damage, range and duration
 * in the same frame, and both impact and burn go through HitAll.
 */
#include "game/skills/bullet_skill12_mjolnir.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/core/coroutine_extensions.h"
#include "game/player/utils.h"
#include "game/skills/skill_targets.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFallHeight = 30.0f;
constexpr float kFallTime = 0.4f;

}  // namespace

BulletSkill12Mjolnir* BulletSkill12Mjolnir::InitBullet() {
    if (DpsEff) DpsEff->transform()->SetLocalScale(Vector3(aoeRange));
    return this;
}

void BulletSkill12Mjolnir::OnEnable() {
    // The copy goes back to its pool with the crack still shown, so each new fall hides it first.
    if (crackibngLanding) crackibngLanding->gameObject()->SetActive(false);
    StartCoroutine(FallTask());
}

engine::Routine BulletSkill12Mjolnir::FallTask() {
    // The skill sets the values right after showing the copy: read them a frame later.
    co_await CoroutineExtensions::waitForEndOfFrame;
    if (!physUnit || !physUnit->mainObj) co_return;
    const Vector3 hero = playerController ? playerController->pos3D() : physUnit->pos3D();
    const Vector2 o = Utils::GetRandomPosBetweenRange(0.2f, 1.5f);
    landing_ = Vector3(hero.x + o.x * aoeRange, 0.0f, hero.z + o.y * aoeRange);

    Vector3 start = physUnit->pos3D();
    start.y = kFallHeight;
    physUnit->mainObj->SetPosition(start);
    engine::Move(*physUnit->mainObj, landing_, kFallTime).SetEase(engine::Ease::Linear);
    co_await CoroutineExtensions::waitForEndOfFrame;

    if (hostObj && playerController) {
        const Vector3 from = hostObj->position();
        const Vector3 to = playerController->pos3D();
        const Vector2 d(to.x - from.x, to.z - from.z);
        if (engine::math::Magnitude(d) > 0.00001f) {
            // atan2 gets x first, so yaw 0 faces +z; a hero straight along +x gives 90.
            const float yaw = std::atan2(d.x, d.y) * engine::math::Rad2Deg;
            hostObj->SetRotation(engine::math::Euler(Vector3(0.0f, yaw, 0.0f)));
        }
    }
    if (FallEff) FallEff->Play();
    co_await CoroutineExtensions::GetWaitForSeconds(kFallTime);

    // The fall moved mainObj alone, and HitAll measures from pos2D: without this the impact would
    // be centred on the place before the fall.
    physUnit->Validate2DPos();
    if (crackibngLanding) crackibngLanding->gameObject()->SetActive(true);
    if (FallEff) FallEff->Stop();
    if (DpsEff) DpsEff->Play();
    HitAll(dmg);
    float elapsed = 0.0f;
    co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    // With bulletDuration 1 and dps 20 this deals ten ticks of 2 after the impact; a duration of 0
    // leaves the impact alone.
    while (elapsed < bulletDuration) {
        HitAll(dps / 10.0f);
        elapsed += 0.1f;
        co_await CoroutineExtensions::GetWaitForSeconds(0.1f);
    }
    ReturnToPool();
}

void BulletSkill12Mjolnir::HitAll(float damage) {
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(physUnit->pos2D(), aoeRange, targetLayerMask)) {
        EnemyUnit* e = skill_targets::EnemyOf(c);
        if (skill_targets::IsLiving(e)) e->TakeDamage(damage);
    }
}
