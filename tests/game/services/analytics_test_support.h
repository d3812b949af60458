#pragma once
// A recorder that stands in for both outside services, and a scope that hands it to the
// analytics facade, so tests read what the game sent in the order it went out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "game/services/analytics_client.h"
#include "game/services/attribution_client.h"
#include "game/services/game_analytics.h"

namespace analytics_test {

struct SentEvent {
    std::string service;  // "analytics" or "attribution"
    std::string name;
    AnalyticsParams params;
    std::map<std::string, std::string> values;  // an attribution event's
    bool onMainThread = true;
};

inline const AnalyticsValue* Param(const SentEvent& e, const std::string& name) {
    for (const auto& p : e.params)
        if (p.first == name) return &p.second;
    return nullptr;
}

class RecordingServices : public AnalyticsClient, public AttributionClient {
public:
    std::vector<SentEvent> sent;

    void Initialize(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override {
        sent.push_back({"analytics", name, params, {}, engine::IsMainThread()});
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string Name() const override { return "Recorder"; }
    void Initialize(const AttributionConfig&) override {}
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        sent.push_back({"attribution", name, {}, values, engine::IsMainThread()});
    }
    void UpdateUninstallToken(const std::string&) override {}

    int Count(const std::string& name) const {
        int n = 0;
        for (const SentEvent& e : sent) n += e.name == name ? 1 : 0;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SentEvent& e : sent) names.push_back(e.name);
        return names;
    }
    const SentEvent* Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
};

// Installs a recorder for as long as it lives; ready at once unless told otherwise.
class RecordedAnalytics {
public:
    explicit RecordedAnalytics(bool ready = true) : services(std::make_shared<RecordingServices>()) {
        GameAnalytics::Reset();
        GameAnalytics::UseClients(services, services);
        GameAnalytics::SetReady(ready);
    }
    ~RecordedAnalytics() { GameAnalytics::Reset(); }
    RecordedAnalytics(const RecordedAnalytics&) = delete;
    RecordedAnalytics& operator=(const RecordedAnalytics&) = delete;

    RecordingServices* operator->() const { return services.get(); }
    std::shared_ptr<RecordingServices> services;
};

}  // namespace analytics_test
