#pragma once
// The two persistent currencies, stored as floats under "player_resources_{TYPE}",
// with one change event per currency that displays listen to.
#include <functional>
#include <map>
#include <vector>

enum class ResourcesType { GOLD = 0, VIDEO_TICKET = 1 };
const char* ResourcesTypeName(ResourcesType type);

class ResourcesDataController {
public:
    using Listener = std::function<void()>;
    // Listeners of a currency's change, in the order added; removed by the token AddListener gave.
    struct ChangeEvent {
        int AddListener(Listener listener);
        void RemoveListener(int token);
        void Invoke() const;
        std::vector<std::pair<int, Listener>> listeners;
        int nextToken = 1;
    };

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
