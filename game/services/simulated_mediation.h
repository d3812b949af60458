#pragma once
// SimulatedMediation: a local stand-in for the mediation service, behind the same client
// interface, needing no network. It starts after a delay, loads after a delay (failing
// the first `loadFailures` loads, then succeeding), and shows a rewarded video with a
// chosen outcome: watched to the end, skipped, failing to show, or hanging (the show call
// never answered). The reward may be raised before or after the close, and events may
// be raised from a worker thread, as real clients do. Delays are real time (the virtual
// clock headless). With the outcome Off the service never starts, so no video is ever ready.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ref.h"
#include "game/services/mediation_client.h"
#include "game/services/simulated_video_overlay.h"

enum class SimulatedShowOutcome { Complete, Skip, Fail, Hang, Off };

// "complete", "skip", "fail", "hang", "off"; false for anything else.
bool ParseSimulatedShowOutcome(const std::string& text, SimulatedShowOutcome& outcome);
const char* SimulatedShowOutcomeName(SimulatedShowOutcome outcome);

struct SimulatedMediationDef {
    SimulatedShowOutcome outcome = SimulatedShowOutcome::Off;
    float startDelaySeconds = 1.0f;
    float loadDelaySeconds = 0.5f;
    int loadFailures = 0;           // the first N loads fail, later ones succeed
    float videoSeconds = 5.0f;      // length of a video watched to its end
    float skipAfterSeconds = 1.5f;  // with Skip, the viewer closes it this far in
    float showFailDelaySeconds = 0.1f;
    bool rewardAfterClose = false;  // raise the reward after the close instead of before
    bool workerThread = false;      // raise events from a worker thread
    std::string networkName = "LocalNetwork";
    double revenuePerImpression = 0.01;
};

// Bounds of the "ads.*" settings: durations in seconds, and failed loads.
inline constexpr float kMaxSimulatedSeconds = 120.0f;
inline constexpr int kMaxSimulatedLoadFailures = 10;

// The definition from the "ads.*" settings; a bad value logs one line naming the key and
// the value used (the default for one unreadable, the nearest bound for one out of range).
SimulatedMediationDef SimulatedMediationDefFromSettings();

class SimulatedMediation : public MediationClient, public std::enable_shared_from_this<SimulatedMediation> {
public:
    explicit SimulatedMediation(SimulatedMediationDef def = {});
    ~SimulatedMediation() override;
    SimulatedMediation(const SimulatedMediation&) = delete;
    SimulatedMediation& operator=(const SimulatedMediation&) = delete;

    // The video shown for Complete and Skip; without one those outcomes run on timers alone.
    engine::Ref<SimulatedVideoOverlay> overlay;

    void Initialize(const std::string& sdkKey, std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetRewardedEvents(MediationRewardedEvents events) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    SimulatedMediationDef& def() { return def_; }
    int loadRequests() const { return loadRequests_; }
    int showRequests() const { return showRequests_; }
    // Waits for every worker thread started so far (tests call it before they look).
    void JoinWorkers();

private:
    using Event = std::function<void()>;
    // Raises the events in order: here, or on one worker thread.
    void Raise(std::vector<Event> events);
    void FinishVideo(int show, const MediationAdInfo& info, bool watched);
    template <class Fn>
    void After(double seconds, Fn fn);

    SimulatedMediationDef def_;
    MediationRewardedEvents events_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    int currentShow_ = 0;
    std::string loadedAdUnit_;
    int loadRequests_ = 0;
    int failedLoads_ = 0;
    int showRequests_ = 0;
    std::vector<std::thread> workers_;
};
