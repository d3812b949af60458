#pragma once
// BaseAds: one ad network behind the small set of operations the ad gate uses. The base
// holds the state flags and safe do-nothing answers; an adapter (MediationAds) fills in
// start-up, loading, showing and the network's events. Flags are main thread only.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/ads_listener.h"

class BaseAds : public engine::Behaviour {
public:
    // Rewarded-video state, in this order.
    IAdsListener* adsListener = nullptr;
    bool sdkInitialized = false;              // the network reported ready
    bool isRewardedVideoInitialized = false;  // rewarded events are subscribed
    bool isRewardedVideoLoaded = false;       // the last answer of the readiness query
    bool isRewardedvideoLoading = false;      // a load is under way
    bool isShowRewardedVideo = false;         // a video is on screen
    bool gotRewarded = false;                 // the video on screen earned its reward
    bool isUniqueBaseAds = false;

    virtual bool IsRewardedVideoAvailable();
    // Stores the listener and clears every flag.
    virtual void InitAdsNetWork(IAdsListener* listener);
    virtual void InitRewadedVideo() {}
    virtual void LoadRewadedVideo() {}
    // True when a video started.
    virtual bool ShowRewadedVideo();
    virtual std::string GetSource() const { return "BaseAds"; }
    virtual bool ValidateNetwork(const std::string& sourceCode) const;
    virtual void SetUniqueAds(bool unique);
    // The gate gave up waiting for the video on screen: forget it so loading can go on.
    virtual void AbandonRewardedVideo();

    // A video (of any kind) is on screen.
    bool HasAdsShowing() const { return isShowRewardedVideo; }

protected:
    // The listener, or null once it (a scene object) has been destroyed.
    IAdsListener* Listener() const;

private:
    engine::RefBase listenerLife_;  // set when the listener is a scene object
};
