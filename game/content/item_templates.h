#pragma once
// The pick-up templates a run pools: gems, gold, hearts and chests, with their simple
// looks, built from items.json. Gems and gold carry a sphere on the collect layer for the
// hero's sweep; hearts and chests check the hero's distance themselves.
#include "engine/core/ref.h"
#include "game/content/item_defs.h"
#include "game/pickups/base_collectible_item.h"

// The 3D layer of pick-up spheres.
inline constexpr int kLayerCollect = 11;

struct ItemTemplates {
    engine::Ref<ItemExp> gem;
    engine::Ref<ItemGold> gold;
    engine::Ref<ItemHeart> heart;
    engine::Ref<ItemChest> chest;
    int gemPool = 0, goldPool = 0, heartPool = 0, chestPool = 0;
};

ItemTemplates MakeItemTemplates(const ItemsDef& def);
// Fills the pools of the current scene so a run's first drops make no copies.
void WarmItemPools(const ItemTemplates& items);
