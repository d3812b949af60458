#pragma once
// The mediation service's client, shaped like the client libraries such services ship:
// start it with the app's key, load a rewarded ad for an ad unit, ask whether one is
// ready, show it. Outcomes come back as events, which the client may raise on any
// thread of its own: a subscriber must not touch game state inside them.
#include <functional>
#include <string>

struct MediationAdInfo {
    std::string adUnitId;
    std::string networkName;  // the network that served the ad
    std::string placement;
    double revenue = 0.0;     // in US dollars
};

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationRewardedEvents {
    std::function<void(const MediationAdInfo&)> onLoaded;
    std::function<void(const std::string& adUnitId, const MediationError&)> onLoadFailed;
    std::function<void(const MediationAdInfo&)> onDisplayed;
    std::function<void(const MediationAdInfo&, const MediationError&)> onDisplayFailed;
    std::function<void(const MediationAdInfo&)> onClicked;
    std::function<void(const MediationAdInfo&)> onHidden;
    std::function<void(const MediationAdInfo&)> onRewardReceived;
    std::function<void(const MediationAdInfo&)> onRevenuePaid;
};

class MediationClient {
public:
    virtual ~MediationClient() = default;

    // Starts the service; onInitialized runs once it is ready (on any thread).
    virtual void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // Replaces the rewarded-ad subscribers.
    virtual void SetRewardedEvents(MediationRewardedEvents events) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
};
