#pragma once
// Pick-ups lying on the ground plane: experience gems and gold dropped by slain enemies,
// hearts and chests placed near the hero. Pooled objects on one base that owns the
// collection state and the short flight to the hero; each kind says what collecting it does.
#include "engine/core/ref.h"
#include "game/core/object_pool.h"

class HeroStats;

namespace engine {
class SphereCollider;
}

class BaseCollectibleItem : public PooledObject {
public:
    engine::Ref<engine::SphereCollider> itemCollider;  // optional; off while flying in
    engine::Ref<HeroStats> playerController;           // the run, found at creation
    float distanceCollect = 4;                         // squared ground distance, for kinds that check it
    bool isCollecting = false;

    // Starts the flight to the hero once; later calls do nothing.
    void StartCollectTask();
    // Collect-all: stops the item's own checks, then StartCollectTask.
    void ForceCollectItem();
    // A run is cleared: back to the pool.
    void OnPlayerDeath();
    // The kind's effect, applied on arrival.
    virtual void OnCollectItem() {}
};

class ItemExp : public BaseCollectibleItem {
public:
    int amountExp = 1;
    void SetAmountExp(int amount);
    void OnCollectItem() override;
};

class ItemGold : public BaseCollectibleItem {
public:
    float goldAmout = 1;
    void OnCollectItem() override;
};
