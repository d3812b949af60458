/*
 * Ties a pooled unit to the run's death event, from subscribing in Awake to unsubscribing in
 * OnDestroy, and passes positions on to its physics unit.
 */
#include "game/player/base_model_unit.h"

#include "engine/core/object_api.h"

void BaseModelUnit::Awake() {
    playerController = engine::FindObjectOfType<HeroRun>(true);
    // The flag keeps a repeated Awake from adding a second listener.
    if (playerController && !subscribed_) {
        playerController->onPlayerDeath.AddListener(this, &BaseModelUnit::OnPlayerDeath);
        subscribed_ = true;
    }
}

void BaseModelUnit::OnDestroy() {
    if (playerController && subscribed_) playerController->onPlayerDeath.RemoveListener(this, &BaseModelUnit::OnPlayerDeath);
    subscribed_ = false;
}

void BaseModelUnit::OnPlayerDeath() {
    // Units that came from no pool stay where they are.
    if (pool) ReturnToPool();
}

void BaseModelUnit::TakeDamage(float) {}

BaseModelUnit* BaseModelUnit::SetTarget(Fake2dPhysUnit* newTarget) {
    target = newTarget;
    return this;
}

// Returns the unit so that calls can be chained; without a physUnit the position is dropped.
BaseModelUnit* BaseModelUnit::SetPositon2D(float x, float y) {
    if (physUnit) physUnit->SetPos2D(engine::Vector2(x, y));
    return this;
}

BaseModelUnit* BaseModelUnit::SetPositon3D(float x, float y, float z) {
    if (physUnit) physUnit->SetPos3D(engine::Vector3(x, y, z));
    return this;
}
