#pragma once
// items.json: the authored values of the pick-up templates. Every field has a playable
// default, kept when the file gets it wrong (the fault is reported and the game refuses
// to start, as with every asset file).
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/pickups/item_values.h"

inline constexpr const char* kItemsFile = "items.json";

struct GemDef {
    float distanceCollect = 4;
    float colliderRadius = 0.5f;
    // Amount 1, amount 2, any other amount.
    std::vector<engine::Color> colors{engine::Color{0.3f, 0.6f, 1.0f, 1.0f}, engine::Color{0.3f, 0.9f, 0.4f, 1.0f},
                                      engine::Color{0.9f, 0.3f, 0.9f, 1.0f}};
    int poolSize = 600;
};

struct GoldDef : GoldValues {
    float colliderRadius = 0.5f;
    float rotateAmount = 4;
    int poolSize = 40;
};

struct HeartDef : HeartValues {
    float distanceCollect = 4;
    int poolSize = 4;
};

struct ChestDef : ChestValues {
    float distanceCollect = 6.25f;
    float rotateAmount = 1;
    int poolSize = 3;
};

struct ItemsDef {
    GemDef gem;
    GoldDef gold;
    HeartDef heart;
    ChestDef chest;
};

// False (with one error line per fault) when the file is missing or any field is unfit.
bool LoadItems(const std::string& dir, ItemsDef& out);
