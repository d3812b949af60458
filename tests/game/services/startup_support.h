#pragma once
// Shared by the start-up tests: launches of the real first scene at chosen wall times,
// one World per launch over one preference store, with every sent event captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/guarded_clock.h"
#include "engine/core/object_api.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/prefs/preferences.h"
#include "game/content/boot_scene.h"
#include "game/flow/game_data_controller.h"
#include "game/flow/loading_manager.h"
#include "game/services/analytics_client.h"
#include "game/services/attribution_client.h"
#include "game/services/game_analytics.h"
#include "game/services/remote_config_manager.h"
#include "game/services/sdk_initializer.h"

namespace startup_test {

struct SentEvent {
    std::string name;
    AnalyticsParams params;

    const AnalyticsValue* Param(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return &v;
        return nullptr;
    }
    int IntParam(const std::string& key) const {
        const AnalyticsValue* v = Param(key);
        return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : -999;
    }
};

// Stands in for both outside services; an attribution event's text values become its
// parameters, so a test reads either kind the same way.
class EventRecorder : public AnalyticsClient, public AttributionClient {
public:
    explicit EventRecorder(std::vector<SentEvent>& events) : events_(events) {}
    void Initialize(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    void LogEvent(const std::string& name, const AnalyticsParams& params) override { events_.push_back({name, params}); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string Name() const override { return "Recorder"; }
    void Initialize(const AttributionConfig&) override {}
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        SentEvent e{name, {}};
        for (const auto& [key, value] : values) e.params.emplace_back(key, value);
        events_.push_back(std::move(e));
    }
    void UpdateUninstallToken(const std::string&) override {}

private:
    std::vector<SentEvent>& events_;
};

// 2026-03-01 12:00:00 UTC.
constexpr std::int64_t kInstallTime = 1772366400;
constexpr std::int64_t kHour = 3600;

class StartUp : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    StartUp() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Settings::Reset();
        engine::Application::persistentDataPath.clear();
        engine::SystemInfo::SetSystemMemorySize(3072);
        RemoteConfigManager::Reset();
        GameAnalytics::Reset();
        auto recorder = std::make_shared<EventRecorder>(events);
        GameAnalytics::UseClients(recorder, recorder);
    }
    ~StartUp() override {
        world.reset();
        RemoteConfigManager::Reset();
        GameAnalytics::Reset();
        engine::GuardedClock::Reset();
        engine::SystemInfo::Reset();
        engine::Settings::Reset();
        engine::Application::targetFrameRate = -1;
    }

    // A launch at the wall time: the first scene comes up and its frames run until the
    // starter reports done (its loader does not go on to the gameplay scene).
    void Launch(std::int64_t wallTime) {
        world.reset();
        events.clear();
        engine::GuardedClock::StartAtWallTime(wallTime);
        world.emplace();
        engine::SceneManager::RegisterScene("Boot", BuildBootScene);
        world->LoadFirstScene("Boot");
        ASSERT_NE(LoadingManager::Instance(), nullptr);
        LoadingManager::Instance()->firstSceneToLoad.clear();
        double t = 0;
        while (!SDKInitializer::HasAllSDKInitialized() && t < 5.0) {
            world->Frame(kFrame);
            t += kFrame;
        }
        ASSERT_TRUE(SDKInitializer::HasAllSDKInitialized()) << "the starter never finished";
        startUpSeconds = t;
    }

    const SentEvent* Find(const std::string& name) const {
        for (const SentEvent& e : events)
            if (e.name == name) return &e;
        return nullptr;
    }
    static GameDataController* GameData() { return GameDataController::Instance(); }

    std::optional<engine::World> world;
    std::vector<SentEvent> events;
    double startUpSeconds = 0;
};

}  // namespace startup_test
