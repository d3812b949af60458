#pragma once
// Analytics events of the run; the analytics service is not built yet. Events go to
// `eventSink` when one is set (tests capture them there); otherwise they are dropped
// with one "not built yet" line.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

enum class GAMEPLAY_STATE { WIN = 0, LOSE = 1, START_LEVEL = 2, SKIP = 3 };

// A parameter's value: a whole number, a number or a text.
using AnalyticsValue = std::variant<int, double, std::string>;
// Name/value pairs, in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class GameAnalytics {
public:
    using EventSink = std::function<void(const std::string& eventName, const AnalyticsParams& params)>;
    // Where events go; main thread only.
    static inline EventSink eventSink;

    static void LogGamePlayData(int level, GAMEPLAY_STATE gameState, float timeProgress = 0);
    static void LogEvent(const std::string& eventName, const AnalyticsParams& params);
    // The attribution service's events, text parameters only.
    static void LogAttribution(const std::string& eventName, const std::map<std::string, std::string>& params);
    // The install's conversion data from the attribution service.
    static void LogConversionData(const std::map<std::string, std::string>& data);
    // The analytics service is up (main thread).
    static void SetReady(bool ready);
    static bool IsReady();

private:
    static inline bool ready_ = false;
};
