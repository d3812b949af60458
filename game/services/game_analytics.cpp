/*
 * Takes the game's events and hands them to the analytics and attribution clients, with all state
 * in one place that the main thread owns. Entry points that change or use that state first move
 * themselves to the main thread. Analytics events wait in a bounded queue until SetReady(true)
 * sends them in order; attribution events have no queue. Clients therefore have to be set before
 * readiness is reported, since sending without one drops the event. Ad, chapter, conversion and
 * revenue events all pass through LogEvent.
 */
#include "game/services/game_analytics.h"

#include <cctype>
#include <deque>
#include <utility>

#include "engine/core/dispatch.h"
#include "engine/core/settings.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/player_profile.h"
#include "game/services/ads_controller.h"
#include "game/services/rewarded_position_type.h"

using engine::Debug;

namespace {

struct QueuedEvent {
    std::string name;
    AnalyticsParams params;
};

struct State {
    std::shared_ptr<AnalyticsClient> analytics;
    std::shared_ptr<AttributionClient> attribution;
    bool ready = false;
    std::deque<QueuedEvent> queue;
    // Keeps the overflow warning to one until Reset, however many events are dropped.
    bool overflowLogged = false;
};

State& S() {
    // Built on first use, so a call made during another file's static start-up still finds it
    // constructed.
    static State s;
    return s;
}

// Runs fn on the main thread: now when called there, else at the next frame.
template <class Fn>
bool OnMainThread(Fn&& fn) {
    // True means fn was not run and the caller goes on with its own body. Off the main thread fn
    // is posted and false tells the caller to return; fn then calls the same function again, which
    // takes the true path. The callers' lambdas capture copies because the arguments may be gone
    // by the next frame.
    if (engine::IsMainThread()) return true;
    engine::Post(std::forward<Fn>(fn));
    return false;
}

void Send(const QueuedEvent& e) {
    if (State& s = S(); s.analytics) s.analytics->LogEvent(e.name, e.params);
}

// Outside text on its way to the debug log: printable ASCII only, and short.
std::string LogSafe(const std::string& text) {
    // A text of exactly 64 characters is kept whole; one of 70 becomes its first 64 and "...".
    constexpr std::size_t kMax = 64;
    std::string out;
    for (unsigned char c : text) {
        if (out.size() >= kMax) {
            out += "...";
            break;
        }
        out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

const char* kMediaSource = "media_source";

// Sets the marker and tells whether it was unset before.
bool MarkOnce(const std::string& key) {
    // The marker lives in the preferences, not in State, so Reset leaves it set. A missing key
    // reads as 0 and counts as unset.
    if (engine::PlayerPrefs::GetInt(key, 0) == 1) return false;
    engine::PlayerPrefs::SetInt(key, 1);
    return true;
}

bool MarkedChapter(int chapter) { return chapter >= 1 && chapter <= GameAnalytics::kLastMarkedChapter; }

}  // namespace

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::videorewarded:
            return "videorewarded";
        case AdType::inter:
            return "inter";
        case AdType::banner:
            return "banner";
        case AdType::native:
            return "native";
    }
    // Reached only by a value outside the four cases above, such as one cast from a number.
    return "unknown";
}

void GameAnalytics::UseClients(std::shared_ptr<AnalyticsClient> analytics,
                               std::shared_ptr<AttributionClient> attribution) {
    if (!OnMainThread([analytics, attribution] { UseClients(analytics, attribution); })) return;
    S().analytics = std::move(analytics);
    S().attribution = std::move(attribution);
}

std::shared_ptr<AnalyticsClient> GameAnalytics::analyticsClient() { return S().analytics; }
std::shared_ptr<AttributionClient> GameAnalytics::attributionClient() { return S().attribution; }

void GameAnalytics::SetReady(bool ready) {
    // The queue is the main thread's; a service's own thread hands the flag over.
    if (!OnMainThread([ready] { SetReady(ready); })) return;
    State& s = S();
    s.ready = ready;
    if (!ready) return;
    // The flag is already set and the queue emptied by the swap before the first send. An event
    // logged by a client during this loop is thus sent directly and can't change the deque being
    // walked.
    std::deque<QueuedEvent> due;
    due.swap(s.queue);
    for (const QueuedEvent& e : due) Send(e);
}

bool GameAnalytics::IsReady() { return S().ready; }

std::size_t GameAnalytics::QueuedCount() { return S().queue.size(); }

void GameAnalytics::LogEvent(const std::string& eventName, const AnalyticsParams& params) {
    if (!OnMainThread([eventName, params] { LogEvent(eventName, params); })) return;
    QueuedEvent e{eventName, params};
    // The mark is added before the ready check, so a queued event keeps the setting's value from
    // when it was logged, not from when it is sent.
    if (engine::Settings::GetBool(kTestBuildSetting, false)) e.params.emplace_back("test", std::string("True"));
    State& s = S();
    if (s.ready) {
        Send(e);
        return;
    }
    // Dropping one before adding one holds the queue at kMaxQueued, with the newest events kept in
    // order.
    if (s.queue.size() >= kMaxQueued) {
        if (!s.overflowLogged) {
            Debug::LogWarning(engine::StrFormat(
                "analytics: the service is still not ready after %zu events; the oldest are dropped", kMaxQueued));
            s.overflowLogged = true;
        }
        s.queue.pop_front();
    }
    s.queue.push_back(std::move(e));
}

void GameAnalytics::LogAttribution(const std::string& eventName, const std::map<std::string, std::string>& values) {
    if (!OnMainThread([eventName, values] { LogAttribution(eventName, values); })) return;
    // Readiness isn't consulted here: without an attribution client the event is dropped, not kept
    // for later.
    if (State& s = S(); s.attribution) s.attribution->SendEvent(eventName, values);
}

void GameAnalytics::LogConversionData(const std::map<std::string, std::string>& conversionData) {
    if (!OnMainThread([conversionData] { LogConversionData(conversionData); })) return;
    // Conversion data can carry click and device identifiers: only the keys and the
    // media source's name leave this function.
    AnalyticsParams params;
    std::string keys;
    std::string source;
    for (const auto& [key, value] : conversionData) {
        // Pairs with an empty key or value appear neither in the event nor in the logged key list.
        if (key.empty() || value.empty()) continue;
        const bool isSource = key == kMediaSource;
        if (isSource) source = value;
        // Of {"click": "42", "media_source": "mail"}, the event gets "click" with the kWithheld
        // text and "media_source" with "mail". The event carries the source as it came; only the
        // debug log gets the LogSafe form.
        params.emplace_back(key, isSource ? value : std::string(kWithheld));
        keys += (keys.empty() ? "" : ", ") + LogSafe(key);
    }
    Debug::Log("conversionData keys: " + keys + (source.empty() ? "" : "; source " + LogSafe(source)));
    const std::shared_ptr<AttributionClient> attribution = S().attribution;
    // A client named "Abc" gives the event "abc_conversion_data"; with no client it is
    // "attribution_conversion_data".
    const std::string service = attribution ? Lower(attribution->Name()) : "attribution";
    LogEvent(service + "_conversion_data", params);
}

void GameAnalytics::LogDeepLink(const std::string& url) {
    // A link may carry tokens in its address: only the query's keys and the source are logged.
    const std::size_t query = url.find('?');
    std::string keys;
    std::string source;
    bool hasSource = false;
    if (query != std::string::npos) {
        std::size_t at = query + 1;
        // Walks the query pair by pair. For "?utm_source=mail&id=7#top" the keys become
        // "utm_source, id" and the source "mail", and the "#" ends the walk. The bound includes
        // url.size() so that a trailing "?" or "&" yields one empty pair, which adds no key.
        while (at <= url.size()) {
            std::size_t end = url.find_first_of("&#", at);
            if (end == std::string::npos) end = url.size();
            const std::string pair = url.substr(at, end - at);
            const std::size_t eq = pair.find('=');
            // Without "=", eq is npos and the whole pair is the key.
            const std::string key = pair.substr(0, eq);
            if (!key.empty()) keys += (keys.empty() ? "" : ", ") + LogSafe(key);
            if (key == "utm_source") {
                hasSource = true;
                // If utm_source is repeated, the last one wins.
                source = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
            }
            if (end >= url.size() || url[end] == '#') break;
            at = end + 1;
        }
    }
    Debug::Log("deep link received; query keys: " + (keys.empty() ? std::string("none") : keys));
    if (hasSource) Debug::Log("This user from source " + LogSafe(source));
}

std::string GameAnalytics::FirstStartKey(int chapter) { return engine::StrFormat("chapter_%d_first_start", chapter); }
std::string GameAnalytics::FirstPassKey(int chapter) { return engine::StrFormat("chapter_%d_first_pass", chapter); }

void GameAnalytics::LogGamePlayData(int level, GAMEPLAY_STATE gameState, float) {
    switch (gameState) {
        case GAMEPLAY_STATE::START_LEVEL: {
            const std::string key = FirstStartKey(level);
            // The range test comes first so that a chapter outside it never writes a marker. The
            // key serves as both marker and event name: level 3 gives "chapter_3_first_start",
            // sent on the first start only.
            if (MarkedChapter(level) && MarkOnce(key)) {
                LogEvent(key, {});
                Debug::Log(key);
            }
            break;
        }
        case GAMEPLAY_STATE::WIN: {
            const std::string key = FirstPassKey(level);
            if (MarkedChapter(level) && MarkOnce(key)) {
                LogEvent(key, {});
                Debug::Log(key + "WIN");
            }
            // Outside the first-pass test, so every win is reported, including repeated ones and
            // chapters without markers.
            LogAttribution("af_level_achieved", {{"af_level", std::to_string(level)}});
            break;
        }
        case GAMEPLAY_STATE::LOSE:
        case GAMEPLAY_STATE::SKIP:
            break;
    }
}

void GameAnalytics::LogAdEvent(AdType adType, AdRequestType adRequestType, const std::string&) {
    if (adType != AdType::videorewarded || adRequestType != AdRequestType::canreachreward) return;
    // The reason is read from the ad gate at this moment, so the gate's position must still be
    // that of the finished video when this is called.
    const char* reason = RewardedPositionTypeName(AdsController::currentRewardPosition);
    Debug::Log(std::string("ads_completed ") + reason);
    LogEvent("ads_completed", {{"level", static_cast<int>(PlayerProfile::_CurrentChapter)},
                               {"why", std::string(AdTypeName(adType)) + "_" + reason}});
}

void GameAnalytics::LogAdRevenue(const std::string& adId, const std::string& sourcrMediation,
                                 const std::string& adNetwork, AdType adType, const std::string&, double adRevenue,
                                 const std::string& placement, const std::string& country,
                                 const std::string& currency) {
    // The position is likewise copied now, so an event that waits in the queue keeps it even if
    // another video is requested meanwhile.
    LogEvent("ads_impression",
             {{"ad_id", adId},
              {"mediation", sourcrMediation},
              {"ad_network", adNetwork},
              {"ad_type", std::string(AdTypeName(adType))},
              {"ad_revenue", adRevenue},
              {"placement", placement},
              {"country", country},
              {"currency", currency},
              {"position", std::string(RewardedPositionTypeName(AdsController::currentRewardPosition))}});
}

// Queued events are discarded unsent. There is no hop to the main thread here, so call it from
// there.
void GameAnalytics::Reset() {
    State& s = S();
    s.analytics.reset();
    s.attribution.reset();
    s.ready = false;
    s.queue.clear();
    s.overflowLogged = false;
}
