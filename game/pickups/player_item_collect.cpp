/*
 * Runs the hero's side of pick-ups during a run. StartCollectItem starts four routines: one sweeps
 * for items in range and sends them flying, two place hearts and chests around the hero, and one
 * ticks the visibility of listed items. StopCollectItem ends those four. Listed items enter and
 * leave allItemCanCollect themselves, through AddItem and RemoveItem, as they are enabled and
 * disabled, and CollectAllItem works from a copy of that list.
 */
#include "game/pickups/player_item_collect.h"

#include "engine/core/object_api.h"
#include "engine/core/random.h"
#include "engine/physics/physics3d.h"
#include "engine/physics/sphere_collider.h"
#include "game/pickups/base_collectible_item.h"
#include "game/player/hero_stats.h"
#include "game/player/utils.h"

using engine::Vector3;

namespace {

constexpr float kSweepDelay = 0.5f;
constexpr float kSweepEvery = 0.1f;
constexpr float kVisibilityEvery = 0.2f;
constexpr float kFirstChestDelay = 15.0f;
constexpr float kHeartBelowLife = 0.8f;
constexpr float kDropNear = 15.0f, kDropFar = 20.0f;

}  // namespace

void PlayerItemCollect::StartCollectItem() {
    if (!playerController) playerController = engine::FindObjectOfType<HeroStats>(true);
    // Without this a second start would leave the old routines running beside the new ones, with
    // their handles lost.
    StopCollectItem();
    sweep_ = StartCoroutine(IECollectTask());
    hearts_ = StartCoroutine(IEGenItemHeart());
    chests_ = StartCoroutine(IEGenItemChest());
    visibility_ = StartCoroutine(CheckCanShowItems());
}

void PlayerItemCollect::StopCollectItem() {
    for (engine::Coroutine* c : {&sweep_, &hearts_, &chests_, &visibility_}) {
        if (*c) StopCoroutine(*c);
        *c = engine::Coroutine();
    }
}

// No handle is kept, so StopCollectItem does not end a collect-all under way.
void PlayerItemCollect::CollectAllItem() { StartCoroutine(CollectAllItemTask()); }

void PlayerItemCollect::AddItem(BaseCollectibleItem* item) {
    // A slot other than SIZE_MAX means the item is listed already. RemoveItem relies on
    // allItemCanCollect[collectSlot] being the item itself.
    if (!item || item->collectSlot != SIZE_MAX) return;
    item->collectSlot = allItemCanCollect.size();
    allItemCanCollect.emplace_back(item);
}

void PlayerItemCollect::RemoveItem(BaseCollectibleItem* item) {
    if (!item) return;
    const std::size_t slot = item->collectSlot;
    if (slot >= allItemCanCollect.size() || allItemCanCollect[slot].get() != item) return;
    // Swap with the last: a lying crowd of gems comes and goes thousands of times a run.
    if (slot + 1 != allItemCanCollect.size()) {
        // Removing A from A, B, C puts C in slot 0 and leaves C, B. C's own collectSlot has to
        // follow, or its later removal would fail the slot test above.
        allItemCanCollect[slot] = allItemCanCollect.back();
        if (BaseCollectibleItem* moved = allItemCanCollect[slot].get()) moved->collectSlot = slot;
    }
    allItemCanCollect.pop_back();
    item->collectSlot = SIZE_MAX;
}

Vector3 PlayerItemCollect::CollectCentre() const {
    if (playerCollectPos) return playerCollectPos->position();
    return playerController ? playerController->pos3D() : transform()->position();
}

Vector3 PlayerItemCollect::NearLandingPoint() {
    const engine::Vector2 o = Utils::GetRandomPosBetweenRange(kDropNear, kDropFar);
    // The flat offset's y becomes world z, and the height stays that of the centre.
    return CollectCentre() + Vector3(o.x, 0.0f, o.y);
}

engine::Routine PlayerItemCollect::IECollectTask() {
    co_await engine::WaitForSeconds{kSweepDelay};
    while (true) {
        // Read afresh each sweep, so a range bonus acts at once.
        range = playerController ? playerController->GetCollectRange() : 0.0f;
        engine::Physics::OverlapSphereNonAlloc(CollectCentre(), range, hits_, collectLayerMask);
        for (engine::SphereCollider* c : hits_) {
            if (auto* item = c->GetComponent<BaseCollectibleItem>()) item->StartCollectTask();
        }
        co_await engine::WaitForSeconds{kSweepEvery};
    }
}

engine::Routine PlayerItemCollect::IEGenItemHeart() {
    if (!itemHeartTemplate) co_return;
    const float step = itemHeartTemplate->spawnChange;
    heartChance_ = step;
    while (true) {
        co_await engine::WaitForSeconds{itemHeartTemplate->delayCheckSpawn};
        if (!playerController || playerController->lifeShown() >= kHeartBelowLife) continue;
        if (engine::Random::value() < heartChance_) {
            itemHeartTemplate->GetPooledInstance<ItemHeart>(NearLandingPoint());
            heartChance_ = step;
        } else {
            // With the default step of 0.25, failed rolls raise the chance to 0.5, 0.75 and then
            // 1.0 on the fourth. Rounds skipped because life is 0.8 or more leave it unchanged.
            heartChance_ += step;
        }
    }
}

engine::Routine PlayerItemCollect::IEGenItemChest() {
    if (!itemChestTemplate) co_return;
    co_await engine::WaitForSeconds{kFirstChestDelay};
    while (true) {
        // With the template defaults the first chest comes after 15 + 30 = 45 s, then one every 30
        // s. A chest can lie for 50 s, so two may be out together.
        co_await engine::WaitForSeconds{itemChestTemplate->delayCheckSpawn};
        const Vector3 landing = NearLandingPoint();
        if (auto* chest = itemChestTemplate->GetPooledInstance<ItemChest>()) chest->InitData(landing, landing);
    }
}

engine::Routine PlayerItemCollect::CollectAllItemTask() {
    // A copy is walked because an item going back to its pool calls RemoveItem, which reorders the
    // live list. Items that join later are not taken.
    std::vector<engine::Ref<BaseCollectibleItem>> items = allItemCanCollect;
    co_await engine::WaitForFixedUpdate{};
    int walked = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        BaseCollectibleItem* item = items[i].get();
        // One that went back to its pool since the copy is not lying any more.
        if (item && !item->isInPool() && item->gameObject()->activeInHierarchy()) item->ForceCollectItem();
        if (++walked >= kCollectAllAtOnce && i > 0) co_await engine::WaitForFixedUpdate{};
    }
}

engine::Routine PlayerItemCollect::CheckCanShowItems() {
    while (true) {
        co_await engine::WaitForSeconds{kVisibilityEvery};
        const Vector3 hero = playerController ? playerController->pos3D() : CollectCentre();
        for (const auto& ref : allItemCanCollect) {
            // This walks the live list, so CheckCanShow may switch models but must not add or
            // remove items.
            if (BaseCollectibleItem* item = ref.get()) item->CheckCanShow(hero);
        }
    }
}
