/*
 * A front for analytics and attribution events that passes them to one shared sink. Attribution
 * maps are first turned into the same name/value list, so the sink sees a single shape whatever
 * the source.
 */
#include "game/services/game_analytics.h"

#include "game/core/not_built_yet.h"

#include <map>

// Doesn't consult the sink: the call is only noted in the log.
void GameAnalytics::LogGamePlayData(int, GAMEPLAY_STATE, float) { LogNotBuiltYet("GameAnalytics.LogGamePlayData"); }

void GameAnalytics::LogEvent(const std::string& eventName, const AnalyticsParams& params) {
    if (eventSink) {
        eventSink(eventName, params);
        return;
    }
    // Parameters may carry service identifiers: they are never written to the log.
    LogNotBuiltYet("GameAnalytics.LogEvent (analytics service)");
}

namespace {
// The map is walked in key order, so {b, a} is sent as a, b.
AnalyticsParams TextParams(const std::map<std::string, std::string>& params) {
    AnalyticsParams out;
    for (const auto& [key, value] : params) out.emplace_back(key, value);
    return out;
}
}  // namespace

void GameAnalytics::LogAttribution(const std::string& eventName, const std::map<std::string, std::string>& params) {
    if (eventSink) {
        eventSink(eventName, TextParams(params));
        return;
    }
    LogNotBuiltYet("GameAnalytics.LogAttribution (attribution service)");
}

void GameAnalytics::LogConversionData(const std::map<std::string, std::string>& data) {
    if (eventSink) {
        // Conversion data has no name of its own, so it travels under this fixed one.
        eventSink("conversion_data", TextParams(data));
        return;
    }
    LogNotBuiltYet("GameAnalytics.LogConversionData (attribution service)");
}

void GameAnalytics::SetReady(bool ready) { ready_ = ready; }
bool GameAnalytics::IsReady() { return ready_; }
