#pragma once
// The rewarded-ad gate, as far as the run needs it: whether a video is ready now.
// The ad network is not built yet, so no video is ever ready.
class AdsController {
public:
    static bool IsRewardedVideoAvailable();
};
