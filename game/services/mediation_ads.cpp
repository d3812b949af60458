/*
 * Keeps one rewarded video loaded and reports how it went to the listener and analytics. Starting
 * the client leads to OnSdkInitialized, which subscribes to the events and begins the first load;
 * after that, a failed load, a failed show, a close or an abandoned video each schedule the next
 * load through LoadAfter. The loading and showing flags decide in LoadRewadedVideo whether a
 * request really goes out. The reward flag carries a reward from its own event to the close event,
 * where the listener hears of it.
 */
#include "game/services/mediation_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/dispatch.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"

using engine::Debug;
using engine::StrFormat;

namespace {

// A setting that must not be empty; the placeholder stands in, with one line naming the key.
std::string IdSetting(const char* key, const char* placeholder) {
    std::string value = engine::Settings::GetString(key, placeholder);
    if (value.empty()) {
        Debug::LogError(StrFormat("MediationAds: setting '%s' is empty; the placeholder is used", key));
        return placeholder;
    }
    return value;
}

// Posts fn to the main thread on behalf of the adapter; dropped once the adapter is gone.
// Safe on any thread: it only copies the reference.
template <class Fn>
void PostTo(const engine::Ref<MediationAds>& self, Fn fn) {
    // The reference is tested when the task runs, not when it is posted, since the adapter can be
    // destroyed in between.
    engine::Post([self, fn = std::move(fn)] {
        if (MediationAds* ads = self.get()) fn(*ads);
    });
}

}  // namespace

// The count is clamped to 1..2 before it becomes the exponent: 0 and 1 give 2 s, 2 gives 4 s, and
// 7 still gives 4 s.
double MediationAds::RetryDelaySeconds(int failures) { return std::pow(2.0, std::min(2, std::max(1, failures))); }

bool MediationAds::IsRewardedVideoAvailable() {
    // Asks the client each time and stores the answer, so the flag is only as fresh as the last
    // call. The tests before the client call also cover a null client.
    isRewardedVideoLoaded = sdkInitialized && isRewardedVideoInitialized && client &&
                            client->IsRewardedAdReady(rewardedAdUnitId);
    return isRewardedVideoLoaded;
}

void MediationAds::InitAdsNetWork(IAdsListener* listener) {
    BaseAds::InitAdsNetWork(listener);
    retryRewardedAttemp = 0;
    sdkKey = IdSetting(kSdkKeySetting, kPlaceholderSdkKey);
    rewardedAdUnitId = IdSetting(kRewardedAdUnitSetting, kPlaceholderAdUnitId);
    // Without a client sdkInitialized is not raised here, and both the availability check and
    // InitRewadedVideo turn back on the null pointer.
    if (!client) {
        Debug::LogError("MediationAds: no mediation client; rewarded videos stay unavailable");
        return;
    }
    Debug::Log("MediationAds: starting the mediation service");
    // The client may call back after the adapter is gone, so its callback holds this reference
    // instead of a raw pointer.
    engine::Ref<MediationAds> self(this);
    client->Initialize(sdkKey, [self] { PostTo(self, [](MediationAds& ads) { ads.OnSdkInitialized(); }); });
}

void MediationAds::OnSdkInitialized() {
    Debug::Log(StrFormat("%s: the mediation service is ready", SOURCE_NAME));
    // Raised before InitRewadedVideo, because the load it starts asks IsRewardedVideoAvailable,
    // which answers false while this is down.
    sdkInitialized = true;
    InitRewadedVideo();
    if (IAdsListener* l = Listener()) l->OnAllSdkInitalized(SOURCE_NAME);
}

void MediationAds::InitRewadedVideo() {
    // A second call neither subscribes again nor starts another load.
    if (isRewardedVideoInitialized || !client) return;
    engine::Ref<MediationAds> self(this);
    MediationRewardedEvents events;
    events.onLoaded = [self](const MediationAdInfo&) { PostTo(self, [](MediationAds& a) { a.OnLoaded(); }); };
    events.onLoadFailed = [self](const std::string&, const MediationError& e) {
        // The error is captured by value: the client's reference need not live until the posted
        // task runs.
        PostTo(self, [e](MediationAds& a) { a.OnLoadFailed(e); });
    };
    events.onDisplayed = [self](const MediationAdInfo&) { PostTo(self, [](MediationAds& a) { a.OnDisplayed(); }); };
    events.onDisplayFailed = [self](const MediationAdInfo&, const MediationError& e) {
        PostTo(self, [e](MediationAds& a) { a.OnDisplayFailed(e); });
    };
    events.onClicked = [](const MediationAdInfo&) {
        // Only logs, so it needs no reference to the adapter.
        engine::Post([] { Debug::Log(StrFormat("%s: rewarded video clicked", SOURCE_NAME)); });
    };
    events.onHidden = [self](const MediationAdInfo&) { PostTo(self, [](MediationAds& a) { a.OnHidden(); }); };
    events.onRewardReceived = [self](const MediationAdInfo&) {
        PostTo(self, [](MediationAds& a) { a.OnRewardReceived(); });
    };
    events.onRevenuePaid = [self](const MediationAdInfo& info) {
        PostTo(self, [info](MediationAds& a) { a.OnRevenuePaid(info); });
    };
    // Subscribing comes before the first load, so that no outcome of that load is missed.
    client->SetRewardedEvents(std::move(events));
    isRewardedVideoInitialized = true;
    LoadRewadedVideo();
}

void MediationAds::LoadRewadedVideo() {
    // Several timers may end here at once. The first starts a load and the others find one
    // loading, ready or on screen and do nothing. The availability test also keeps a ready video
    // from being requested again.
    if (!isRewardedVideoInitialized || isShowRewardedVideo || isRewardedvideoLoading || IsRewardedVideoAvailable())
        return;
    // Lowered by OnLoaded, OnLoadFailed or OnDisplayFailed; until then further requests are turned
    // away above.
    isRewardedvideoLoading = true;
    client->LoadRewardedAd(rewardedAdUnitId);
}

bool MediationAds::ShowRewadedVideo() {
    // Cleared even when nothing can be shown, so a reward from an earlier video is not reported at
    // the next close.
    gotRewarded = false;
    if (!IsRewardedVideoAvailable()) return false;
    // True means only that the client was asked to show the video. OnDisplayed or OnDisplayFailed
    // tells what came of it.
    client->ShowRewardedAd(rewardedAdUnitId, RewardedPositionTypeName(AdsController::currentRewardPosition));
    return true;
}

bool MediationAds::ValidateNetwork(const std::string& sourceCode) const {
    const std::string source = SOURCE_NAME;
    // Compares whole names without regard to case: "localmediation" matches, "Local" does not. The
    // length test must come first, as std::equal here reads as many characters from source as
    // sourceCode has.
    return sourceCode.size() == source.size() &&
           std::equal(sourceCode.begin(), sourceCode.end(), source.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

void MediationAds::AbandonRewardedVideo() {
    Debug::LogWarning(StrFormat("%s: the video on screen never answered; it is given up", SOURCE_NAME));
    BaseAds::AbandonRewardedVideo();
    // No close event may ever come for this video, so the reload that OnHidden would have
    // scheduled is scheduled here.
    LoadAfter(kReloadAfterCloseSeconds);
}

void MediationAds::OnLoaded() {
    isRewardedvideoLoading = false;
    // The next failure after a success waits 2 s again.
    retryRewardedAttemp = 0;
    Debug::Log(StrFormat("%s: rewarded video loaded", SOURCE_NAME));
}

void MediationAds::OnLoadFailed(const MediationError& error) {
    isRewardedvideoLoading = false;
    // Counted before the delay is worked out, so the first failure passes 1 and waits 2 s.
    retryRewardedAttemp += 1;
    const double delay = RetryDelaySeconds(retryRewardedAttemp);
    Debug::Log(StrFormat("%s: rewarded load failed (%d %s); retry %d in %.0f s", SOURCE_NAME, error.code,
                         error.message.c_str(), retryRewardedAttemp, delay));
    if (IAdsListener* l = Listener()) l->OnRewardedAdsLoadFail(SOURCE_NAME);
    LoadAfter(delay);
}

// While this is up, LoadRewadedVideo asks for nothing; OnHidden and OnDisplayFailed lower it.
void MediationAds::OnDisplayed() { isShowRewardedVideo = true; }

void MediationAds::OnDisplayFailed(const MediationError& error) {
    isShowRewardedVideo = false;
    isRewardedvideoLoading = false;
    Debug::Log(StrFormat("%s: rewarded video failed to show (%d %s)", SOURCE_NAME, error.code, error.message.c_str()));
    if (IAdsListener* l = Listener()) l->OnRewardedAdsFail(std::string(SOURCE_NAME) + "_RewardedVideoAdShowFailed");
    LoadAfter(kReloadAfterCloseSeconds);
}

void MediationAds::OnHidden() {
    isShowRewardedVideo = false;
    // Passes the reward flag as it stands now: true if a reward event ran since the last
    // ShowRewadedVideo, false otherwise.
    if (IAdsListener* l = Listener()) l->OnRewardedAdsClose(SOURCE_NAME, gotRewarded);
    LoadAfter(kReloadAfterCloseSeconds);
}

void MediationAds::OnRewardReceived() {
    // The listener is not called here; OnHidden tells it about the close and the reward in one
    // call.
    gotRewarded = true;
    GameAnalytics::LogAdEvent(AdType::videorewarded, AdRequestType::canreachreward, SOURCE_NAME);
}

void MediationAds::OnRevenuePaid(const MediationAdInfo& info) {
    GameAnalytics::LogAdRevenue(info.adUnitId, SOURCE_NAME, info.networkName, AdType::videorewarded, std::string(),
                                info.revenue, info.placement, std::string(), "USD");
}

// A timer is never cancelled. When it fires, the adapter may be gone, which the reference reveals,
// or a load may no longer be needed, which LoadRewadedVideo checks.
void MediationAds::LoadAfter(double seconds) {
    engine::Ref<MediationAds> self(this);
    engine::PostDelayed(seconds, [self] {
        if (MediationAds* ads = self.get()) ads->LoadRewadedVideo();
    });
}
