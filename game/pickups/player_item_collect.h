#pragma once
// Rides with the hero during a run: sweeps the collection range for pick-ups, places
// hearts near a wounded hero and chests at intervals, and pulls every lying gem and
// gold piece in at once on request (collect-all).
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/core/vector_gameplay_behavior.h"

class BaseCollectibleItem;

class PlayerItemCollect : public VectorGameplayBehavior {
public:
    engine::Ref<engine::Transform> playerCollectPos;
    int collectLayerMask = 0;
    float range = 0;
    // Every gem and gold piece lying in the world; the items keep it.
    std::vector<engine::Ref<BaseCollectibleItem>> allItemCanCollect;

    void StartCollectItem();
    void StopCollectItem();
    void CollectAllItem();
};
