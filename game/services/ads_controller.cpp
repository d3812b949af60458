#include "game/services/ads_controller.h"

#include "game/core/not_built_yet.h"

bool AdsController::IsRewardedVideoAvailable() {
    LogNotBuiltYet("AdsController.IsRewardedVideoAvailable (rewarded videos)");
    return false;
}
