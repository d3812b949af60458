#pragma once
// The game's analytics: turns run and ad moments into events for the analytics and the
// attribution services, and keeps the first-start and first-pass markers of the early
// chapters so that those are sent once per install.
//
// Analytics sends wait in a queue until the analytics service is ready (SetReady), then
// go out in the order they were raised. Attribution sends go out at once. Which clients
// receive them is set with UseClients (the local event log in the game, a recorder in
// tests); with none, sends are dropped.
//
// Class-wide and main thread only: a call from another thread is moved to the main
// thread through the dispatch queue and takes effect at the next frame.
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "game/services/analytics_client.h"
#include "game/services/attribution_client.h"

enum class GAMEPLAY_STATE { WIN = 0, LOSE = 1, START_LEVEL = 2, SKIP = 3 };

enum class AdType { videorewarded = 0, inter = 1, banner = 2, native = 3 };
enum class AdRequestType {
    request = 0,
    load = 1,
    loadsuccess = 2,
    loadfail = 3,
    show = 4,
    canreachreward = 5,
    impression = 6,
    clickad = 7,
    close = 8,
};

const char* AdTypeName(AdType type);

class GameAnalytics {
public:
    // Chapters above this never get first-start or first-pass events.
    static constexpr int kLastMarkedChapter = 9;
    // A service that never comes up must not grow the queue without end; the oldest
    // sends go first (one line says so).
    static constexpr std::size_t kMaxQueued = 4096;
    // What withheld conversion-data values read as.
    static constexpr const char* kWithheld = "(withheld)";
    static constexpr const char* kTestBuildSetting = "analytics.testBuild";

    static void UseClients(std::shared_ptr<AnalyticsClient> analytics, std::shared_ptr<AttributionClient> attribution);
    static std::shared_ptr<AnalyticsClient> analyticsClient();
    static std::shared_ptr<AttributionClient> attributionClient();

    // True sends every queued analytics event in order and empties the queue.
    static void SetReady(bool ready);
    static bool IsReady();
    static std::size_t QueuedCount();

    // Adds "test" = "True" only when the setting analytics.testBuild is true.
    static void LogEvent(const std::string& eventName, const AnalyticsParams& params);
    static void LogAttribution(const std::string& eventName, const std::map<std::string, std::string>& values);
    // The install's conversion data: its keys and the media source's name go out and
    // reach the debug log; every other value is withheld.
    static void LogConversionData(const std::map<std::string, std::string>& conversionData);
    // A received deep link: the debug log gets its query's keys and the utm_source name,
    // never the address.
    static void LogDeepLink(const std::string& url);

    // Run moments; timeProgress is not used.
    static void LogGamePlayData(int level, GAMEPLAY_STATE gameState, float timeProgress = 0);
    // Only a rewarded video's earned reward sends an event ("ads_completed").
    static void LogAdEvent(AdType adType, AdRequestType adRequestType, const std::string& source);
    // "ads_impression"; impression is not used.
    static void LogAdRevenue(const std::string& adId, const std::string& sourcrMediation, const std::string& adNetwork,
                             AdType adType, const std::string& impression, double adRevenue,
                             const std::string& placement, const std::string& country, const std::string& currency);

    static std::string FirstStartKey(int chapter);
    static std::string FirstPassKey(int chapter);

    // No clients, not ready, nothing queued: the state of a fresh start.
    static void Reset();
};
