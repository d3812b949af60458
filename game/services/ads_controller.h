#pragma once
// The rewarded-ad gate: every reward earned by a video goes through it. Where the reason
// allows, one held video ticket pays at once; otherwise the network adapter is asked for
// a video, the input block is held while the request is open, and the reward is granted
// only when the video was watched to its reward. Callers use the static entries; with
// no gate in the scenes every request takes its failure path.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/services/ads_listener.h"
#include "game/services/rewarded_position_type.h"

class BaseAds;

class AdsController : public engine::Behaviour, public IAdsListener {
public:
    static constexpr const char* SOURCE = "AdsController";
    static inline engine::Ref<AdsController> Instances;
    static inline RewardedPositionType currentRewardPosition = RewardedPositionType::None;

    engine::Ref<BaseAds> mainAdNetworks;
    bool hasCallsdkInitialized = false;
    std::function<void(bool)> onRewardedClosed;
    std::function<void()> onRewaredShowFailed;

    // The usual entry: a ticket when the reason allows and one is held, else a video;
    // failures and early closes show "Rewarded not available".
    static void ShowRewardedVideo(std::function<void()> rewardedSuccessAction, RewardedPositionType position);
    // The same, never spending a ticket.
    static void ShowRewardedVideoDontUseTicket(std::function<void()> rewardedSuccessAction,
                                               RewardedPositionType position);
    // The core request: always a video; closed(true) when the reward was earned.
    static void ShowRewardedVideo(std::function<void()> rewardedShowFailedAction,
                                  std::function<void(bool)> rewardedClosedAction, RewardedPositionType position);
    // A video is ready to show now.
    static bool IsRewardedVideoAvailable();
    // A ticket or a ready video could pay for this reason now.
    static bool CanPay(RewardedPositionType position);
    // A video request is open (from its start until its failure or close has run).
    static bool IsRequestOpen();
    // While a request is open a new one only takes over its outcome callbacks. A request
    // whose video is not on screen after the "ads.watchdogSeconds" setting's real time
    // (20 s by default, within [1, 120]) ends on the failure path, and the adapter gives its
    // video up. A video on screen by then is waited for: its reward and close count however
    // long it plays, up to kLongestVideoSeconds more, after which it is given up the same way.

    void InitAllAdsNetwork();

    // IAdsListener: called by the adapter, on any thread.
    void OnRewardedAdsClose(const std::string& source, bool gotRewarded) override;
    void OnRewardedAdsFail(const std::string& error) override;
    void OnRewardedAdsLoadFail(const std::string& source) override;
    void OnAllSdkInitalized(const std::string& source) override;

    void SetupBeforeAds();
    void SetupAfterAds();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Settings read by the gate.
    static constexpr const char* kConnectedSetting = "ads.connected";
    static constexpr const char* kWatchdogSetting = "ads.watchdogSeconds";
    static constexpr float kDefaultWatchdogSeconds = 20.0f;
    static constexpr float kMinWatchdogSeconds = 1.0f;
    static constexpr float kMaxWatchdogSeconds = 120.0f;
    // Past the watchdog, how much longer a video on screen may play before it is given up.
    static constexpr double kLongestVideoSeconds = 120.0;
    // The close outcome reaches the game this long after the adapter reported it.
    static constexpr double kCloseHandOverSeconds = 0.055;
    static constexpr const char* NOT_AVAILABLE_TEXT = "Rewarded not available";

    // Start calls InitAllAdsNetwork (until the outside services' start-up sequence does).
    bool initNetworkOnStart = true;

    // The device has a network connection (the "ads.connected" setting; the local
    // service needs none, so it defaults to true).
    static bool HasConnection();

private:
    void RequestVideo(std::function<void()> failed, std::function<void(bool)> closed, RewardedPositionType position);
    void ArmWatchdog();
    void WaitForClose(int request);
    void GiveUp(const std::string& why);
    void FinishClose(int request, bool gotRewarded);
    void EndRequest();

    bool requestOpen_ = false;
    bool closePending_ = false;  // the close was reported; its hand-over is on its way
    bool blockHeld_ = false;
    float watchdogSeconds_ = kDefaultWatchdogSeconds;
    int request_ = 0;            // counts requests, so late answers of an old one are known
};
