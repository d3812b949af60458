/*
 * Keeps currency balances in the preference store and raises an event after a balance is written.
 * Adding and spending both work out a new balance from the stored one and pass it to SetResource,
 * the one place here that writes and notifies. Amounts are checked before the arithmetic, and the
 * result is checked again on its way in. InitData must run before listeners attach, since its
 * first run clears the event map.
 */
#include "game/persistence/resources_data_controller.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "game/persistence/sdk_player_prefs.h"

namespace {
std::string Key(ResourcesType type) { return std::string("player_resources_") + ResourcesTypeName(type); }

// A NaN would poison the balance for good and a negative amount would turn a spend into a
// gain: neither reaches the store.
bool Usable(const char* operation, ResourcesType type, float amount) {
    if (std::isfinite(amount) && amount >= 0) return true;
    engine::Debug::LogError(engine::StrFormat("ResourcesDataController.%s(%s): refused amount %g", operation,
                                              ResourcesTypeName(type), static_cast<double>(amount)));
    return false;
}
}  // namespace

// The name is part of the storage key: GOLD lives under "player_resources_GOLD", so changing the
// text here would leave saved balances behind under the old key.
const char* ResourcesTypeName(ResourcesType type) {
    switch (type) {
        case ResourcesType::GOLD: return "GOLD";
        case ResourcesType::VIDEO_TICKET: return "VIDEO_TICKET";
    }
    return "";
}

void ResourcesDataController::InitData() {
    if (isInitialized) return;
    isInitialized = true;
    engine::Debug::Log("ResourcesDataController Init");
    OnResourceChange.clear();
    OnResourceChange[ResourcesType::GOLD] = ChangeEvent{};
    OnResourceChange[ResourcesType::VIDEO_TICKET] = ChangeEvent{};
}

float ResourcesDataController::GetResource(ResourcesType type) { return SDKPlayerPrefs::GetFloat(Key(type), 0.0f); }

void ResourcesDataController::SetResource(ResourcesType type, float value) {
    if (!Usable("SetResource", type, value)) return;
    SDKPlayerPrefs::SetFloat(Key(type), value);
    // A lookup with find adds no entry, so a write made before InitData is stored but raises no
    // event.
    auto it = OnResourceChange.find(type);
    if (it != OnResourceChange.end()) it->second.Invoke();
}

void ResourcesDataController::AddResources(ResourcesType type, float amount) {
    if (!Usable("AddResources", type, amount)) return;
    // If the sum overflows float to infinity, SetResource refuses it and the old balance stays.
    SetResource(type, GetResource(type) + amount);
}

bool ResourcesDataController::CheckSpendResources(ResourcesType type, float amount) {
    if (!Usable("CheckSpendResources", type, amount)) return false;
    // An exact match is enough: with 50 stored, spending 50 passes and leaves 0.
    return !(amount > GetResource(type));
}

bool ResourcesDataController::SpendResources(ResourcesType type, float amount) {
    if (!Usable("SpendResources", type, amount)) return false;
    if (!CheckSpendResources(type, amount)) return false;
    SetResource(type, GetResource(type) - amount);
    return true;
}
