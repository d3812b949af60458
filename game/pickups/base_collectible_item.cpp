#include "game/pickups/base_collectible_item.h"

#include "game/player/hero_stats.h"

// Interim: the flight and the checks come with the pick-up work.
void BaseCollectibleItem::StartCollectTask() { isCollecting = true; }
void BaseCollectibleItem::ForceCollectItem() { StartCollectTask(); }
void BaseCollectibleItem::OnPlayerDeath() { ReturnToPool(); }

void ItemExp::SetAmountExp(int amount) { amountExp = amount; }
void ItemExp::OnCollectItem() {
    if (playerController) playerController->AddExp(static_cast<float>(amountExp));
}
void ItemGold::OnCollectItem() {
    if (playerController) playerController->AddCollectedGold(goldAmout);
}
