#include "game/services/sdk_initializer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/dispatch.h"
#include "engine/core/guarded_clock.h"
#include "engine/core/json_syntax.h"
#include "engine/core/settings.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "game/presentation/fps_setting_toggle.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"
#include "game/services/game_sdk_settings.h"
#include "game/services/remote_config_manager.h"
#include "game/services/sdk_logs_prefs.h"

using engine::Debug;
using engine::StrFormat;

namespace {

// Runs fn on the starter on the main thread later, unless the starter is gone by then.
template <class Fn>
void PostTo(SDKInitializer* starter, Fn fn) {
    engine::Ref<SDKInitializer> self(starter);
    engine::Post([self, fn = std::move(fn)]() mutable {
        if (SDKInitializer* s = self.get()) fn(*s);
    });
}

}  // namespace

bool SDKInitializer::HasAllSDKInitialized() { return _allSDKInitDone; }
bool SDKInitializer::AllSDKInitDone() { return HasAllSDKInitialized(); }

void SDKInitializer::Awake() {
    // Cleared before any Start, so the loader never sees the last launch's answer.
    _allSDKInitDone = false;
}

void SDKInitializer::Start() { StartCoroutine(StartUp()); }

engine::Routine SDKInitializer::StartUp() {
    _allSDKInitDone = false;
    const std::vector<std::pair<const char*, void (SDKInitializer::*)()>> steps = {
        {"analytics", &SDKInitializer::InitAnalytics},
        {"attribution", &SDKInitializer::InitAttribution},
        {"ads", &SDKInitializer::InitAds},
    };
    float remaining = loadingTime;
    for (const auto& [name, step] : steps) {
        Debug::Log(StrFormat("SDKInitializer: starting %s", name));
        (this->*step)();
        co_await engine::WaitForSecondsRealtime{kStepWaitSeconds};
        remaining -= kStepWaitSeconds;
    }
    // Runs before the last wait, so the session count and frame rate are settled by the time the
    // flag goes up.
    CountSession();
    // loadingTime is the budget for the whole start-up. If it were 5 s with steps of 0.5 s and an
    // overlap of 1 s, 3.5 s would remain after three steps and the wait would be 2.5 s. Once the
    // steps have used up the budget, the result is held at 0 and the flag is raised at once.
    const float wait = std::max(0.0f, remaining - overlapSeconds);
    if (wait > 0) co_await engine::WaitForSecondsRealtime{wait};
    _allSDKInitDone = true;
}

// ---- analytics -------------------------------------------------------------------

void SDKInitializer::InitAnalytics() { CheckAnalyticsDependencies(false); }

// The stand-in answers the dependency check on a later frame, as the real one does from
// its own thread; the "analytics.dependencies" setting says what it finds.
void SDKInitializer::CheckAnalyticsDependencies(bool afterFix) {
    PostTo(this, [afterFix](SDKInitializer& s) {
        std::string status = engine::Settings::GetString(kDependenciesSetting, "available");
        // A second "fixable" counts as available, which ends the recursion: the first pass calls
        // again with afterFix true, and that pass goes straight to the set-up.
        if (afterFix && status == "fixable") status = "available";
        if (status == "available") {
            s.SetUpAnalyticsComponents();
        } else if (!afterFix && status == "fixable") {
            s.CheckAnalyticsDependencies(true);  // asks the service to fix them, then checks again
        } else {
            Debug::LogError(StrFormat("SDKInitializer: analytics dependencies not resolved (%s); the service stays "
                                      "off, events stay queued and remote values keep their defaults",
                                      status.c_str()));
        }
    });
}

void SDKInitializer::SetUpAnalyticsComponents() {
    GameAnalytics::SetReady(true);
    // Ready comes before the fetch, so typed reads answer from the defaults while the file is
    // still being read.
    RemoteConfigManager::SetReady(true);
    RemoteConfigManager::InitializeRemoteConfig();
    // The stand-in has no deep links or push messages to deliver.
}

// ---- attribution -----------------------------------------------------------------

void SDKInitializer::InitAttribution() {
    // A key or id already set on this object wins; the settings fill in only what is empty.
    if (devKey.empty()) devKey = GameSDKSettings::AttributionDevKey();
    if (appID.empty()) appID = GameSDKSettings::AttributionAppId();
    if (GameSDKSettings::IsPlaceholder(devKey) || GameSDKSettings::IsPlaceholder(appID))
        Debug::Log("SDKInitializer: the attribution key or app id is the placeholder (settings)");
    Debug::Log(StrFormat("SDKInitializer: attribution service started (debug %s, conversion data %s)",
                         isDebug ? "on" : "off", getConversionData ? "asked" : "not asked"));
    if (!getConversionData) return;
    const std::string data = engine::Settings::GetString(kConversionDataSetting, "");
    PostTo(this, [data](SDKInitializer& s) {
        if (data.empty())
            s.OnConversionDataFail("no conversion data");
        else
            s.OnConversionDataSuccess(data);
    });
}

void SDKInitializer::OnConversionDataSuccess(const std::string& conversionData) {
    nlohmann::json root;
    const engine::JsonParseError error = engine::ParseJson(conversionData, root);
    if (error.kind == engine::JsonParseError::Kind::TooDeep) {
        OnConversionDataFail("conversion data is " + error.Describe(conversionData));
        return;
    }
    if (!error.ok() || !root.is_object()) {
        OnConversionDataFail("conversion data is not a JSON object");
        return;
    }
    std::map<std::string, std::string> data;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key().empty() || it.value().is_null()) continue;
        std::string value = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        // Values can identify the install: the log gets the key only.
        Debug::Log("conversionData " + it.key());
        data[it.key()] = std::move(value);
    }
    GameAnalytics::LogConversionData(data);
    auto campaign = data.find(CAMPAIGN_SOURCE);
    if (campaign == data.end()) return;
    SDKLogsPrefs::from_campaign_source = campaign->second;
    if (auto media = data.find(MEDIA_SOURCE); media != data.end()) SDKLogsPrefs::from_network_source = media->second;
}

void SDKInitializer::OnConversionDataFail(const std::string& error) {
    Debug::Log("SDKInitializer: no conversion data: " + error);
}

// ---- ads -------------------------------------------------------------------------

void SDKInitializer::InitAds() {
    // A gate assigned to this object goes first; the shared AdsController instance is the
    // fallback.
    AdsController* gate = ads.get();
    if (!gate) gate = AdsController::Instances.get();
    if (gate)
        gate->InitAllAdsNetwork();
    else
        Debug::LogWarning("SDKInitializer: no ad gate in the scene; rewarded videos stay unavailable");
}

// ---- session bookkeeping ---------------------------------------------------------

void SDKInitializer::CountSession() {
    SessionSignals signals;
    if (onSignals) onSignals(signals);  // cleared first, whatever follows

    const int ram = engine::SystemInfo::systemMemorySize();
    const int graphic = engine::SystemInfo::graphicsMemorySize();
    Debug::Log(StrFormat("MemorySize %d", ram));
    Debug::Log(StrFormat("GraphicSize %d", graphic));

    const int session = SDKLogsPrefs::session_id + 1;
    SDKLogsPrefs::session_id = session;
    const engine::DateTime now = engine::GuardedClock::UtcNow();
    if (SDKLogsPrefs::first_run) {
        signals.firsttime = true;
        SDKLogsPrefs::first_run = false;
        SDKLogsPrefs::first_open_time = now;
        GameAnalytics::LogAttribution("af_complete_registration", {});
        FPSSettingToggle::selectedFrameValue = ram >= kHighFrameRateMemoryMB ? 1 : 0;
    } else {
        GameAnalytics::LogAttribution("af_login", {{"session_id", std::to_string(session)}});
    }

    // Only a larger count is a new day. The guarded clock holds a clock set back a little,
    // so the count cannot fall then; it falls only when that clock drops a stored time far
    // ahead (the device clock set right after running days ahead), and then it follows the
    // clock back, so the next real day is new instead of the day it reached ahead.
    std::int64_t days = SDKLogsPrefs::WholeDaysBetween(SDKLogsPrefs::first_open_time, now);
    const int stored = SDKLogsPrefs::day_from_install;
    if (days < 0) {
        Debug::LogWarning(StrFormat("SDKInitializer: the first open lies %lld day(s) ahead of the clock; it is "
                                    "moved to now",
                                    static_cast<long long>(-days)));
        SDKLogsPrefs::first_open_time = now;
        days = 0;
    }
    if (days > stored) {
        SDKLogsPrefs::engage_day = SDKLogsPrefs::engage_day + 1;
        SDKLogsPrefs::day_from_install = static_cast<int>(std::min<std::int64_t>(days, INT32_MAX));
        SDKLogsPrefs::daily_tickets_owed = true;  // in this frame's commit, with the count
        signals.newDay = true;
    } else if (days < stored) {
        Debug::LogWarning(StrFormat("SDKInitializer: the day count went back (%lld, stored %d) with the clock; "
                                    "no new day, and it counts on from there",
                                    static_cast<long long>(days), stored));
        SDKLogsPrefs::day_from_install = static_cast<int>(days);
    }

    GameAnalytics::LogEvent("my_session_start", {{"ss", session},
                                                 {"dfi", static_cast<int>(SDKLogsPrefs::day_from_install)},
                                                 {"d", static_cast<int>(SDKLogsPrefs::engage_day)},
                                                 {"ram_mem", ram},
                                                 {"graphic_mem", graphic}});
    FPSSettingToggle::UpdateDeviceFPS();
    if (onSignals) onSignals(signals);
}
