#pragma once
// The two persistent currencies, stored as floats under "player_resources_{TYPE}",
// with one change event per currency that displays listen to. A negative, NaN or
// infinite amount (or balance) is refused with one error line and changes nothing.
#include <map>

#include "engine/ui/ui_event.h"

enum class ResourcesType { GOLD = 0, VIDEO_TICKET = 1 };
const char* ResourcesTypeName(ResourcesType type);

class ResourcesDataController {
public:
    // Listeners of a currency's change, in the order added; removed by the token AddListener gave.
    using ChangeEvent = engine::UiEvent<>;

    static inline std::map<ResourcesType, ChangeEvent> OnResourceChange;
    static inline bool isInitialized = false;

    // Builds the change events; only the first call does anything.
    static void InitData();
    static float GetResource(ResourcesType type);
    // Stores, then raises the type's change event.
    static void SetResource(ResourcesType type, float value);
    static void AddResources(ResourcesType type, float amount);
    static bool CheckSpendResources(ResourcesType type, float amount);
    static bool SpendResources(ResourcesType type, float amount);
};
