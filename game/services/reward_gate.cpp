/*
 * Sends each rewarded-ad call to the backend function set for it, or to AdsController when that
 * function is empty, choosing anew on every call.
 */
#include "game/services/reward_gate.h"

#include "game/services/ads_controller.h"

namespace {
RewardGate::Backend& Current() {
    static RewardGate::Backend backend;
    return backend;
}
}  // namespace

void RewardGate::Request(std::function<void()> success, RewardedPositionType position) {
    if (Current().request) {
        Current().request(std::move(success), position);
        return;
    }
    AdsController::ShowRewardedVideo(std::move(success), position);
}

bool RewardGate::CanPay(RewardedPositionType position) {
    if (Current().canPay) return Current().canPay(position);
    return AdsController::CanPay(position);
}

bool RewardGate::RequestOpen() {
    if (Current().requestOpen) return Current().requestOpen();
    return AdsController::IsRequestOpen();
}

void RewardGate::Use(Backend backend) { Current() = std::move(backend); }
// An empty Backend holds three empty functions, so each test above falls through to AdsController.
void RewardGate::UseAdsController() { Current() = Backend{}; }
