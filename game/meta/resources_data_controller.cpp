/*
 * Keeps each balance as a float in the player preferences and announces changes through one event
 * per resource type. Adding and spending both go through SetResource, so listeners hear of either.
 * Nothing is cached here: each read goes to the preferences.
 */
#include "game/meta/resources_data_controller.h"

#include <string>

#include "engine/core/log.h"
#include "game/persistence/sdk_player_prefs.h"

namespace {
// The type's name is part of the save key, as in "player_resources_GOLD", so renaming it would
// lose sight of the stored balance.
std::string Key(ResourcesType type) { return std::string("player_resources_") + ResourcesTypeName(type); }
}  // namespace

const char* ResourcesTypeName(ResourcesType type) {
    switch (type) {
        case ResourcesType::GOLD: return "GOLD";
        case ResourcesType::VIDEO_TICKET: return "VIDEO_TICKET";
    }
    return "";
}

void ResourcesDataController::InitData() {
    // A second run would clear the events and drop every listener added since the first.
    if (isInitialized) return;
    isInitialized = true;
    engine::Debug::Log("ResourcesDataController Init");
    OnResourceChange.clear();
    OnResourceChange[ResourcesType::GOLD] = ChangeEvent{};
    OnResourceChange[ResourcesType::VIDEO_TICKET] = ChangeEvent{};
}

float ResourcesDataController::GetResource(ResourcesType type) { return SDKPlayerPrefs::GetFloat(Key(type), 0.0f); }

void ResourcesDataController::SetResource(ResourcesType type, float value) {
    // Stored before the event fires, because listeners such as the ticket icon read the balance
    // back.
    SDKPlayerPrefs::SetFloat(Key(type), value);
    auto it = OnResourceChange.find(type);
    if (it != OnResourceChange.end()) it->second.Invoke();
}

void ResourcesDataController::AddResources(ResourcesType type, float amount) {
    SetResource(type, GetResource(type) + amount);
}

bool ResourcesDataController::CheckSpendResources(ResourcesType type, float amount) {
    // An amount equal to the balance passes, so a balance can be spent down to exactly 0.
    return !(amount > GetResource(type));
}

bool ResourcesDataController::SpendResources(ResourcesType type, float amount) {
    if (!CheckSpendResources(type, amount)) return false;
    SetResource(type, GetResource(type) - amount);
    return true;
}
