#include "game/meta/ui_resources_change.h"

#include <cmath>
#include <cstdio>

#include "engine/log/log.h"

std::string UIResourcesChange::AmountText(float balance) {
    if (!std::isfinite(balance)) return "0";
    // nearbyint follows the default rounding mode, to nearest with ties to even; adding 0
    // turns a rounded -0 into 0.
    const double whole = std::nearbyint(static_cast<double>(balance)) + 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

void UIResourcesChange::OnEnable() {
    engine::Debug::Log("UIResourcesChange.OnEnabke");
    Refresh();
    StopListening();
    listenedType_ = resourcesType;
    // Held by reference to this object: a display destroyed without being hidden is skipped.
    token_ = ResourcesDataController::OnResourceChange[listenedType_].AddListener(this, &UIResourcesChange::Refresh);
    listening_ = true;
}

void UIResourcesChange::OnDisable() { StopListening(); }

void UIResourcesChange::OnDestroy() { StopListening(); }

void UIResourcesChange::StopListening() {
    if (!listening_) return;
    listening_ = false;
    auto it = ResourcesDataController::OnResourceChange.find(listenedType_);
    if (it != ResourcesDataController::OnResourceChange.end()) it->second.RemoveListener(token_);
}

void UIResourcesChange::Refresh() {
    if (amount) amount->SetText(AmountText(ResourcesDataController::GetResource(resourcesType)));
}
