#include "game/services/ads_controller.h"

#include "game/core/not_built_yet.h"

bool AdsController::IsRewardedVideoAvailable() {
    LogNotBuiltYet("AdsController.IsRewardedVideoAvailable (rewarded videos)");
    return false;
}

// Until the gate is built every video request fails, as with no gate in the scenes.
void AdsController::ShowRewardedVideo(std::function<void()> rewardedShowFailedAction, std::function<void(bool)>,
                                      RewardedPositionType) {
    LogNotBuiltYet("AdsController.ShowRewardedVideo (rewarded videos)");
    if (rewardedShowFailedAction) rewardedShowFailedAction();
}
