#pragma once
// What a network adapter reports to the ad gate. The adapter may call from any thread.
#include <string>

class IAdsListener {
public:
    virtual ~IAdsListener() = default;
    virtual void OnRewardedAdsClose(const std::string& source, bool gotRewarded) = 0;
    virtual void OnRewardedAdsFail(const std::string& error) = 0;
    virtual void OnRewardedAdsLoadFail(const std::string& source) = 0;
    virtual void OnAllSdkInitalized(const std::string& source) = 0;
};
