#include "game/pickups/player_item_collect.h"

#include "game/core/not_built_yet.h"

void PlayerItemCollect::StartCollectItem() { LogNotBuiltYet("PlayerItemCollect.StartCollectItem (pick-up collection)"); }
void PlayerItemCollect::StopCollectItem() { StopAllCoroutines(); }
void PlayerItemCollect::CollectAllItem() { LogNotBuiltYet("PlayerItemCollect.CollectAllItem (collect-all)"); }
