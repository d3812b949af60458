#pragma once
// MediationAds: the rewarded-video adapter over a mediation service's client. Every
// event of the client is first posted to the main thread; only there does it touch a
// flag, a timer, the listener or analytics. A failed load is retried after
// 2^min(2, n) s of real time (n: failures since the last success); after a video closes
// or fails to show, a new one is loaded 0.2 s later.
#include <memory>
#include <string>

#include "game/services/base_ads.h"
#include "game/services/mediation_client.h"

class MediationAds : public BaseAds {
public:
    static constexpr const char* SOURCE_NAME = "LocalMediation";
    static constexpr const char* kSdkKeySetting = "ads.sdkKey";
    static constexpr const char* kRewardedAdUnitSetting = "ads.rewardedAdUnitId";
    static constexpr const char* kPlaceholderSdkKey = "YOUR_SDK_KEY";
    static constexpr const char* kPlaceholderAdUnitId = "YOUR_REWARDED_AD_UNIT_ID";
    static constexpr float kReloadAfterCloseSeconds = 0.2f;

    // Copied from the settings when the adapter starts; never logged.
    std::string sdkKey = kPlaceholderSdkKey;
    std::string rewardedAdUnitId = kPlaceholderAdUnitId;
    int retryRewardedAttemp = 0;
    std::shared_ptr<MediationClient> client;

    bool IsRewardedVideoAvailable() override;
    void InitAdsNetWork(IAdsListener* listener) override;
    void InitRewadedVideo() override;
    void LoadRewadedVideo() override;
    bool ShowRewadedVideo() override;
    std::string GetSource() const override { return SOURCE_NAME; }
    bool ValidateNetwork(const std::string& sourceCode) const override;
    void AbandonRewardedVideo() override;

    // Seconds before the next load after the n-th failure in a row: 2, 4, 4, ...
    static double RetryDelaySeconds(int failures);

private:
    void OnSdkInitialized();
    void OnLoaded();
    void OnLoadFailed(const MediationError& error);
    void OnDisplayed();
    void OnDisplayFailed(const MediationError& error);
    void OnHidden();
    void OnRewardReceived();
    void OnRevenuePaid(const MediationAdInfo& info);
    void LoadAfter(double seconds);
};
