#include "game/services/game_analytics.h"

#include "game/core/not_built_yet.h"

void GameAnalytics::LogGamePlayData(int, GAMEPLAY_STATE, float) { LogNotBuiltYet("GameAnalytics.LogGamePlayData"); }

void GameAnalytics::LogEvent(const std::string& eventName, const AnalyticsParams& params) {
    if (eventSink) {
        eventSink(eventName, params);
        return;
    }
    // Parameters may carry service identifiers: they are never written to the log.
    LogNotBuiltYet("GameAnalytics.LogEvent (analytics service)");
}
