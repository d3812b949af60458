#pragma once
// SDKInitializer: the first scene's start-up of the outside services. It starts the
// analytics service (with the remote configuration), the attribution service and the ad
// network in that order, 0.5 s of real time apart, then counts the session (session
// number, first open, whole days since install, new day) and applies the frame rate.
// The boot loader waits on HasAllSDKInitialized.
//
// The whole sequence takes loadingTime (3 s). The loading panel's fades run during it
// anyway, so the last wait leaves out overlapSeconds: the panel has faded in before the
// first service is up, and fades out while the last of the 3 s runs.
//
// Every answer of a service reaches the game through the main-thread queue.
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

class AdsController;

class SDKInitializer : public engine::Behaviour {
public:
    static constexpr const char* MEDIA_SOURCE = "media_source";
    static constexpr const char* CAMPAIGN_SOURCE = "campaign_id";
    static constexpr float kStepWaitSeconds = 0.5f;
    static constexpr int kHighFrameRateMemoryMB = 2048;
    // Settings of the local stand-ins.
    static constexpr const char* kDependenciesSetting = "analytics.dependencies";  // available | fixable | missing
    static constexpr const char* kConversionDataSetting = "attribution.conversionData";  // JSON object text

    // The signals of this launch, handed to the game-data service once counted.
    struct SessionSignals {
        bool firsttime = false;
        bool newDay = false;
    };

    std::string devKey;      // the attribution key in use (from the settings at start; never logged)
    std::string appID;       // the attribution service's app identifier (from the settings when empty)
    bool isDebug = false;
    bool getConversionData = true;
    float loadingTime = 3.0f;
    float overlapSeconds = 0.0f;  // the part of loadingTime the loading panel's fades cover
    engine::Ref<AdsController> ads;
    // Called on the main thread after the bookkeeping, and once with both cleared before it.
    std::function<void(const SessionSignals&)> onSignals;

    static bool HasAllSDKInitialized();
    // The loader's wait condition: HasAllSDKInitialized.
    static bool AllSDKInitDone();

    void Awake() override;
    void Start() override;

    // The attribution service's conversion data (a JSON object as text), main thread.
    void OnConversionDataSuccess(const std::string& conversionData);
    void OnConversionDataFail(const std::string& error);

    // The session bookkeeping (main thread); Start runs it after the services.
    void CountSession();

private:
    engine::Routine StartUp();
    void InitAnalytics();
    void CheckAnalyticsDependencies(bool afterFix);
    void SetUpAnalyticsComponents();
    void InitAttribution();
    void InitAds();

    static inline bool _allSDKInitDone = false;
};
