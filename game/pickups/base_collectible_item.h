#pragma once
// Pick-ups dropped by slain enemies. Only what a death needs to hand over exists so
// far; flying to the hero and collecting come with the pick-up work.
#include "game/core/object_pool.h"

class BaseCollectibleItem : public PooledObject {};

class ItemExp : public BaseCollectibleItem {
public:
    int amountExp = 1;
    void SetAmountExp(int amount) { amountExp = amount; }
};

class ItemGold : public BaseCollectibleItem {
public:
    float goldAmout = 1;
};
