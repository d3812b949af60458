#pragma once
// Rides with the hero during a run: sweeps the collection range for pick-ups, places
// hearts near a wounded hero and chests at intervals, and pulls every lying gem and
// gold piece in at once on request (collect-all).
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "game/core/vector_gameplay_behavior.h"

class BaseCollectibleItem;
class HeroStats;
class ItemChest;
class ItemHeart;

namespace engine {
class SphereCollider;
}

class PlayerItemCollect : public VectorGameplayBehavior {
public:
    // How many items collect-all starts in its first step; the rest follow one a step.
    static constexpr int kCollectAllAtOnce = 300;

    engine::Ref<engine::Transform> playerCollectPos;
    int collectLayerMask = 0;
    float range = 0;
    engine::Ref<ItemHeart> itemHeartTemplate;
    engine::Ref<ItemChest> itemChestTemplate;
    engine::Ref<HeroStats> playerController;
    // Every gem and gold piece lying in the world; the items keep it (through Add/Remove).
    // Its order is not the order they dropped in.
    std::vector<engine::Ref<BaseCollectibleItem>> allItemCanCollect;

    void StartCollectItem();
    void StopCollectItem();
    void CollectAllItem();

    // Called by gems and gold as they are shown and hidden.
    void AddItem(BaseCollectibleItem* item);
    void RemoveItem(BaseCollectibleItem* item);

    // The heart spawner's chance for its next roll.
    float heartChance() const { return heartChance_; }

private:
    engine::Routine IECollectTask();
    engine::Routine IEGenItemHeart();
    engine::Routine IEGenItemChest();
    engine::Routine CollectAllItemTask();
    // One check for every lying gem and gold piece, every 0.2 s, instead of one routine each.
    engine::Routine CheckCanShowItems();
    engine::Vector3 CollectCentre() const;
    engine::Vector3 NearLandingPoint();

    engine::Coroutine sweep_, hearts_, chests_, visibility_;
    std::vector<engine::SphereCollider*> hits_;
    float heartChance_ = 0;
};
