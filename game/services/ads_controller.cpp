/*
 * Runs rewarded-video requests from the caller's entry to exactly one ending at a time. The static
 * entries may pay with a ticket, or pass the request to the registered instance, which blocks
 * input, asks the network adapter for a video and waits for its report. A report of failure or
 * close, or a timer that runs out, ends the request through EndRequest, and then the stored
 * callback is called. The request number ties timers to the request they were started for, so a
 * late one does nothing. Reports that arrive on another thread are posted to the main one first.
 */
#include "game/services/ads_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/dispatch.h"
#include "engine/core/game_object.h"
#include "engine/core/object_api.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "game/core/input_block.h"
#include "game/persistence/resources_data_controller.h"
#include "game/presentation/notify_manager.h"
#include "game/services/base_ads.h"

using engine::Debug;
using engine::StrFormat;

namespace {

void ShowNotAvailable() { NotifyManager::Show(AdsController::NOT_AVAILABLE_TEXT); }

// The usual entries' outcomes: a notice unless the reward was earned.
void RequestWithNotices(std::function<void()> success, RewardedPositionType position) {
    AdsController::ShowRewardedVideo(ShowNotAvailable,
                                     [success = std::move(success)](bool rewarded) {
                                         // A close without a reward and a failure to show look the
                                         // same to the player: both give the notice, and success
                                         // is not called.
                                         if (!rewarded) {
                                             ShowNotAvailable();
                                         } else if (success) {
                                             success();
                                         }
                                     },
                                     position);
}

float WatchdogSeconds() {
    const float s = engine::Settings::GetFloat(AdsController::kWatchdogSetting, AdsController::kDefaultWatchdogSeconds);
    // NaN is tested first because clamp would let it through: its comparisons with both limits are
    // false.
    const float used = std::isnan(s) ? AdsController::kDefaultWatchdogSeconds
                                     : std::clamp(s, AdsController::kMinWatchdogSeconds, AdsController::kMaxWatchdogSeconds);
    // NaN differs from every number, so it is reported here as well as a value out of range.
    if (used != s)
        Debug::LogError(StrFormat("AdsController: setting '%s' must be within [%.0f, %.0f] s; %g is used",
                                  AdsController::kWatchdogSetting, static_cast<double>(AdsController::kMinWatchdogSeconds),
                                  static_cast<double>(AdsController::kMaxWatchdogSeconds), static_cast<double>(used)));
    return used;
}

}  // namespace

// ---- the static entries ----

void AdsController::ShowRewardedVideo(std::function<void()> rewardedSuccessAction, RewardedPositionType position) {
    // The order matters: spending comes second, so no ticket is taken at a position where tickets
    // may not pay. When the spending fails, the request goes on to a video.
    if (TicketMayPay(position) && ResourcesDataController::SpendResources(ResourcesType::VIDEO_TICKET, 1)) {
        Debug::Log(StrFormat("AdsController: a video ticket pays for %s", RewardedPositionTypeName(position)));
        if (rewardedSuccessAction) rewardedSuccessAction();
        return;
    }
    RequestWithNotices(std::move(rewardedSuccessAction), position);
}

void AdsController::ShowRewardedVideoDontUseTicket(std::function<void()> rewardedSuccessAction,
                                                   RewardedPositionType position) {
    RequestWithNotices(std::move(rewardedSuccessAction), position);
}

void AdsController::ShowRewardedVideo(std::function<void()> rewardedShowFailedAction,
                                      std::function<void(bool)> rewardedClosedAction, RewardedPositionType position) {
    if (AdsController* ads = Instances.get()) {
        ads->RequestVideo(std::move(rewardedShowFailedAction), std::move(rewardedClosedAction), position);
        return;
    }
    Debug::LogError(StrFormat("AdsController: no ad gate in the scenes; the %s request fails",
                              RewardedPositionTypeName(position)));
    if (rewardedShowFailedAction) rewardedShowFailedAction();
}

bool AdsController::IsRewardedVideoAvailable() {
    AdsController* ads = Instances.get();
    return ads && ads->mainAdNetworks && ads->mainAdNetworks->IsRewardedVideoAvailable();
}

bool AdsController::CanPay(RewardedPositionType position) {
    // Follows the same order as ShowRewardedVideo, a ticket first and then a ready video, but
    // spends nothing.
    if (TicketMayPay(position) && ResourcesDataController::CheckSpendResources(ResourcesType::VIDEO_TICKET, 1))
        return true;
    return IsRewardedVideoAvailable();
}

bool AdsController::IsRequestOpen() {
    AdsController* ads = Instances.get();
    return ads && ads->requestOpen_;
}

bool AdsController::HasConnection() { return engine::Settings::GetBool(kConnectedSetting, true); }

// ---- the request ----

void AdsController::RequestVideo(std::function<void()> failed, std::function<void(bool)> closed,
                                 RewardedPositionType position) {
    Debug::Log(StrFormat("Show Rewarded Video in Ads Controller %s", RewardedPositionTypeName(position)));
    currentRewardPosition = position;
    onRewardedClosed = std::move(closed);
    onRewaredShowFailed = std::move(failed);
    // The callbacks and the position were replaced above, so the earlier caller is not answered.
    // No second video is started, and the number stays the same, so timers already running still
    // guard this request.
    if (requestOpen_) {
        Debug::Log("AdsController: a request is already open; its outcome goes to the new caller");
        return;
    }
    requestOpen_ = true;
    closePending_ = false;
    // EndRequest raises the number too. If a request opens as 4, its end makes it 5 and the next
    // opens as 6, so a timer holding 4 no longer matches.
    ++request_;
    // Done before the checks below because each of their failures ends in EndRequest, which lifts
    // the block again.
    SetupBeforeAds();

    if (!HasConnection()) {
        Debug::LogError("Check internet connection!");
        OnRewardedAdsFail("AdsController_Check internet connection!");
        return;
    }
    if (!mainAdNetworks) {
        OnRewardedAdsFail("AdsController_No ad network");
        return;
    }
    // True means the outcome comes later through the adapter's reports, so the watchdog is set in
    // case none arrives.
    if (mainAdNetworks->ShowRewadedVideo()) {
        ArmWatchdog();
        return;
    }
    // Loading is asked for now so that a later request may find a video; this one fails at once
    // instead of waiting.
    mainAdNetworks->LoadRewadedVideo();
    OnRewardedAdsFail(StrFormat("AdsController_No rewarded video ready on %s", mainAdNetworks->GetSource().c_str()));
}

void AdsController::ArmWatchdog() {
    const float seconds = watchdogSeconds_;
    // The gate may be destroyed before the timer fires, so the callback goes through a reference
    // and tests it.
    engine::Ref<AdsController> self(this);
    const int request = request_;
    engine::PostDelayed(seconds, [self, request, seconds] {
        AdsController* ads = self.get();
        // Nothing to do if the request has ended, another has taken its place, or a close has
        // arrived and FinishClose will answer it.
        if (!ads || !ads->requestOpen_ || ads->request_ != request || ads->closePending_) return;
        // Shown in time: the video plays as long as it runs, and its close is waited for.
        if (ads->mainAdNetworks && ads->mainAdNetworks->HasAdsShowing()) {
            ads->WaitForClose(request);
            return;
        }
        Debug::LogWarning(StrFormat("AdsController: no answer from the ad network in %g s", static_cast<double>(seconds)));
        ads->GiveUp("AdsController_No answer from the ad network");
    });
}

void AdsController::WaitForClose(int request) {
    engine::Ref<AdsController> self(this);
    // A second and last limit, counted from the moment the watchdog found the video on screen.
    // Without it a lost close report would keep input blocked.
    engine::PostDelayed(kLongestVideoSeconds, [self, request] {
        AdsController* ads = self.get();
        if (!ads || !ads->requestOpen_ || ads->request_ != request || ads->closePending_) return;
        Debug::LogWarning(StrFormat("AdsController: the video on screen has not closed in %.0f s more",
                                    kLongestVideoSeconds));
        ads->GiveUp("AdsController_The video never closed");
    });
}

void AdsController::GiveUp(const std::string& why) {
    // The adapter is told first, because the failure callback runs inside the next call and may
    // open a new request, which this must not abandon.
    if (mainAdNetworks) mainAdNetworks->AbandonRewardedVideo();
    OnRewardedAdsFail(why);
}

void AdsController::EndRequest() {
    requestOpen_ = false;
    closePending_ = false;
    // Makes the timers of the ended request stale even before another one opens.
    ++request_;
    SetupAfterAds();
}

// ---- what the adapter reports ----

void AdsController::OnRewardedAdsFail(const std::string& error) {
    if (!engine::IsMainThread()) {
        engine::Ref<AdsController> self(this);
        // The request's state is handled on the main thread, so the report is repeated there with
        // its own copy of the text.
        engine::Post([self, error] {
            if (AdsController* ads = self.get()) ads->OnRewardedAdsFail(error);
        });
        return;
    }
    Debug::Log("OnRewardedAdsFail " + error);
    if (!requestOpen_ || closePending_) return;  // an old request's late answer
    EndRequest();
    // Moved out and cleared before the call: the callback may start a new request, whose callbacks
    // would be wiped if the clearing came afterwards.
    std::function<void()> failed = std::move(onRewaredShowFailed);
    onRewaredShowFailed = nullptr;
    onRewardedClosed = nullptr;
    if (failed) failed();
}

void AdsController::OnRewardedAdsClose(const std::string& source, bool gotRewarded) {
    Debug::Log("OnRewardedAdsClose " + source + " gotRewarded " + (gotRewarded ? "True" : "False"));
    engine::Ref<AdsController> self(this);
    if (!engine::IsMainThread()) {
        engine::Post([self, source, gotRewarded] {
            if (AdsController* ads = self.get()) ads->OnRewardedAdsClose(source, gotRewarded);
        });
        return;
    }
    if (!requestOpen_ || closePending_) {
        Debug::Log("AdsController: a close with no request waiting for it is ignored");
        return;
    }
    // From here on failures, further closes and the watchdog are ignored; FinishClose gives the
    // answer after a short wait.
    closePending_ = true;
    const int request = request_;
    engine::PostDelayed(kCloseHandOverSeconds, [self, request, gotRewarded] {
        if (AdsController* ads = self.get()) ads->FinishClose(request, gotRewarded);
    });
}

void AdsController::FinishClose(int request, bool gotRewarded) {
    // The request may have ended during the wait, for instance when the gate was destroyed.
    if (!requestOpen_ || request != request_) return;
    // The network may report the reward after the close: its flag counts until now.
    const bool rewarded = gotRewarded || (mainAdNetworks && mainAdNetworks->gotRewarded);
    // Ended before the callback, so the caller gets control with input released and may ask for
    // another video at once.
    EndRequest();
    std::function<void(bool)> closed = std::move(onRewardedClosed);
    onRewardedClosed = nullptr;
    onRewaredShowFailed = nullptr;
    if (closed) closed(rewarded);
}

void AdsController::OnRewardedAdsLoadFail(const std::string& source) { Debug::Log("OnRewardedAdsLoadFail " + source); }

void AdsController::OnAllSdkInitalized(const std::string& source) {
    Debug::Log("AdsController: ad network ready: " + source);
}

// ---- the block panel ----

void AdsController::SetupBeforeAds() {
    // One hold at a time, so a single SetupAfterAds releases it.
    if (blockHeld_) return;
    if (InputBlock* block = engine::FindObjectOfType<InputBlock>()) {
        block->ShowBlockPanel(true);
        blockHeld_ = true;
    } else {
        Debug::LogWarning("AdsController: no input block in the scenes; input stays open during the video");
    }
}

void AdsController::SetupAfterAds() {
    if (!blockHeld_) return;
    // Cleared even if no block is found, so a repeated call does nothing.
    blockHeld_ = false;
    if (InputBlock* block = engine::FindObjectOfType<InputBlock>(true)) block->ShowBlockPanel(false);
}

// ---- lifetime ----

void AdsController::InitAllAdsNetwork() {
    if (hasCallsdkInitialized) return;
    // Set before the adapter is checked, so a missing adapter is reported once however often this
    // is called.
    hasCallsdkInitialized = true;
    if (!mainAdNetworks) {
        Debug::LogError("AdsController: no ad network adapter is set; rewarded videos stay unavailable");
        return;
    }
    mainAdNetworks->InitAdsNetWork(this);
}

void AdsController::Awake() {
    if (Instances && Instances.get() != this) {
        Debug::LogWarning("AdsController: a second ad gate removes itself");
        engine::Destroy(gameObject());
        return;
    }
    Instances = this;
    watchdogSeconds_ = WatchdogSeconds();  // read once: a bad value logs one line, not one per request
}

void AdsController::Start() {
    // Awake's check is repeated so that a duplicate gate does not initialise the network a second
    // time.
    if (initNetworkOnStart && Instances.get() == this) InitAllAdsNetwork();
}

void AdsController::OnDestroy() {
    if (Instances.get() == this) Instances = nullptr;
    requestOpen_ = false;
    // Input must not stay blocked when the gate goes away during a video; a duplicate holds no
    // block, so for it this does nothing.
    SetupAfterAds();
}
