#pragma once
// What the game needs of an analytics service's client library: start it, send an
// event with its parameters, set a user property. The local event log stands in for
// the real service; tests record the calls.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A parameter's value: a whole number, a number or a text.
using AnalyticsValue = std::variant<int, double, std::string>;
// Name/value pairs, in the order they are sent.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    // Starts the client; `done` hears whether it can take events. A real library may
    // answer on a thread of its own, so the caller moves the answer to the main thread.
    virtual void Initialize(std::function<void(bool available)> done) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};
