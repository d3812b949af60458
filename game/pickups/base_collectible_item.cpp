/*
 * Carries a pick-up from lying on the ground to being applied and put back in its pool. OnEnable
 * resets a pooled copy, and OnDisable stops whatever still runs or moves it. CheckPlayerPos, the
 * collector's sweep and ForceCollectItem all go through StartCollectTask, where isCollecting lets
 * one flight start per turn out of the pool. PlayCollectAnim then recoils, rises and homes in,
 * calling OnCollectItem before ReturnToPool. Listed kinds also join the collector's list, which
 * drives CheckCanShow.
 */
#include "game/pickups/base_collectible_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object_api.h"
#include "engine/core/time.h"
#include "engine/physics/sphere_collider.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/tweens.h"
#include "game/pickups/player_item_collect.h"
#include "game/player/hero_stats.h"

using engine::Vector3;

namespace {

constexpr float kRecoilDistance = 2.0f;
constexpr float kRecoilSeconds = 0.2f;
constexpr float kRiseHeight = 2.5f;
constexpr float kRiseSeconds = 0.4f;
constexpr float kHomingSpeed = 20.0f;
constexpr float kArrivalReach = 0.5f;
constexpr float kCheckEvery = 0.1f;

}  // namespace

void BaseCollectibleItem::Awake() {
    if (!playerController) playerController = engine::FindObjectOfType<HeroStats>(true);
    if (!collector_) collector_ = engine::FindObjectOfType<PlayerItemCollect>(true);
    if (playerController && !subscribed_) {
        playerController->onPlayerDeath.AddListener(this, &BaseCollectibleItem::OnPlayerDeath);
        subscribed_ = true;
    }
}

void BaseCollectibleItem::OnDestroy() {
    if (playerController && subscribed_)
        playerController->onPlayerDeath.RemoveListener(this, &BaseCollectibleItem::OnPlayerDeath);
    subscribed_ = false;
    if (collector_ && collectSlot != SIZE_MAX) collector_->RemoveItem(this);
}

void BaseCollectibleItem::OnEnable() {
    isCollecting = false;
    readyToHome_ = false;
    if (itemCollider) itemCollider->SetEnabled(true);
    // Other kinds get no visibility check, so their model is left alone. A listed one may have
    // gone back hidden, and its cached position belongs to the last place it lay.
    if (listedForCollectAll()) {
        SetModelShown(true);
        positionCached = false;
        if (collector_) collector_->AddItem(this);
    }
    // Comes last so a kind's hook, which may start CheckPlayerPos, finds the state already reset.
    OnShown();
}

void BaseCollectibleItem::OnDisable() {
    StopAllCoroutines();
    // A pooled copy comes back out with a fresh pose: nothing of this turn may move it then.
    engine::Tweens::Kill(transform());
    if (listedForCollectAll() && collector_) collector_->RemoveItem(this);
    OnHidden();
}

void BaseCollectibleItem::StartCollectTask() {
    if (isCollecting) return;
    isCollecting = true;
    if (itemCollider) itemCollider->SetEnabled(false);
    // It flies into view, whatever the visibility check last decided.
    SetModelShown(true);
    flight_ = StartCoroutine(PlayCollectAnim());
}

void BaseCollectibleItem::ForceCollectItem() {
    if (isCollecting) return;
    // Ends a running CheckPlayerPos. After StartCollectTask it would stop the new flight too.
    StopAllCoroutines();
    StartCollectTask();
}

void BaseCollectibleItem::OnPlayerDeath() { ReturnToPool(); }

void BaseCollectibleItem::SetModelShown(bool shown) {
    _isShowing = shown;
    if (model && model->activeSelf() != shown) model->SetActive(shown);
}

void BaseCollectibleItem::CheckCanShow(Vector3 heroPos) {
    if (isCollecting) return;
    // Read at the first check and reused until the next OnEnable, so a listed item moved while
    // lying is still judged by its old spot.
    if (!positionCached) {
        cachePos = transform()->position();
        positionCached = true;
    }
    const float dx = cachePos.x - heroPos.x;
    const float dz = cachePos.z - heroPos.z;
    // The window reaches further towards positive z: an item at dz = 50 is shown, one at dz = -50
    // is hidden.
    const bool inView = dx >= -60.0f && dx <= 60.0f && dz >= -40.0f && dz <= 60.0f;
    if (inView != _isShowing) SetModelShown(inView);
}

bool BaseCollectibleItem::ArrivedAtHero() const {
    if (!playerController) return false;
    const Vector3 d = transform()->position() - playerController->pos3D();
    return std::fabs(d.x) <= kArrivalReach && std::fabs(d.y) <= kArrivalReach && std::fabs(d.z) <= kArrivalReach;
}

engine::Routine BaseCollectibleItem::CheckPlayerPos() {
    // A pooled copy is shown before it is put in place: measure from where it lies.
    co_await engine::WaitForNextFrame{};
    while (true) {
        if (playerController) {
            const Vector3 d = transform()->position() - playerController->pos3D();
            if (d.x * d.x + d.z * d.z <= distanceCollect) {
                StartCollectTask();
                co_return;
            }
        }
        co_await engine::WaitForSeconds{kCheckEvery};
    }
}

engine::Routine BaseCollectibleItem::PlayCollectAnim() {
    bool started = false;
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        if (!playerController) co_return;
        // An item that reaches a fallen hero waits there for a revive instead of being lost.
        if (ArrivedAtHero() && playerController->isPlayerAlive()) {
            OnCollectItem();
            ReturnToPool();
            co_return;
        }
        engine::Transform* t = transform();
        if (!started) {
            started = true;
            Vector3 away = t->position() - playerController->pos3D();
            away.y = 0;
            const float len = std::sqrt(away.x * away.x + away.z * away.z);
            // Straight above or below the hero there is no direction to normalise, so the x axis
            // is used instead of dividing by zero.
            away = len > 1e-5f ? away / len : Vector3(1, 0, 0);
            const Vector3 to = t->position() + away * kRecoilDistance;
            // Two yoyo loops of 0.2 s go out and back in 0.4 s, as long as the rise whose end lets
            // homing begin.
            engine::MoveX(*t, to.x, kRecoilSeconds).SetLoops(2, engine::LoopType::Yoyo);
            engine::MoveZ(*t, to.z, kRecoilSeconds).SetLoops(2, engine::LoopType::Yoyo);
            // kRiseHeight is a world height to reach, not a lift added to the item's own.
            engine::MoveY(*t, kRiseHeight, kRiseSeconds).OnComplete([this] { readyToHome_ = true; });
        }
        if (!readyToHome_ || !playerController->isPlayerAlive()) continue;
        const Vector3 d = playerController->pos3D() - t->position();
        const float dist = engine::math::Magnitude(d);
        const float stepLength = static_cast<float>(engine::Time::fixedDeltaTime) * kHomingSpeed;
        // With a fixed step of 0.02 s this moves 0.4 units. The min prevents overshooting a hero
        // closer than that, and the length test avoids dividing by zero.
        if (dist > 1e-5f) t->SetPosition(t->position() + d / dist * std::min(stepLength, dist));
        if (ArrivedAtHero()) {
            OnCollectItem();
            ReturnToPool();
            co_return;
        }
    }
}
