#pragma once
// A small first scene for the ad tests: a counting input block, the notice, and the gate
// with its adapter and the simulated mediation service, run at 50 frames a second on
// the virtual clock. Worker threads of the service are joined before every frame, so
// what they post is seen at a known frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_api.h"
#include "engine/core/scene.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/text.h"
#include "game/core/input_block.h"
#include "game/persistence/resources_data_controller.h"
#include "game/presentation/notify_manager.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"
#include "game/services/mediation_ads.h"
#include "game/services/simulated_mediation.h"
#include "game/services/simulated_video_overlay.h"
#include "tests/game/services/analytics_test_support.h"

namespace ads_test {

// Counts its holders like the loader's panel, and every unpaired lowering.
class CountingBlock : public InputBlock {
public:
    int holders = 0;
    int raised = 0;
    int unpaired = 0;
    void ShowBlockPanel(bool visible) override {
        if (visible) {
            ++holders;
            ++raised;
        } else if (holders > 0) {
            --holders;
        } else {
            ++unpaired;
        }
    }
    int blockHolders() const override { return holders; }
};

using analytics_test::Param;
using analytics_test::SentEvent;

class AdsScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    AdsScene() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Settings::Reset();
        ResourcesDataController::isInitialized = false;
        ResourcesDataController::InitData();
        AdsController::currentRewardPosition = RewardedPositionType::None;
        engine::SceneManager::RegisterScene("AdsTest", [](engine::Scene&) {});
        world.LoadFirstScene("AdsTest");
        block = engine::CreateGameObject("Block")->AddComponent<CountingBlock>();
        notices = MakeNotices();
    }
    ~AdsScene() override {
        if (service) service->JoinWorkers();
        engine::Settings::Reset();
        engine::Time::timeScale = 1;
        AdsController::currentRewardPosition = RewardedPositionType::None;
    }

    static NotifyManager* MakeNotices() {
        engine::GameObject* go = engine::CreateGameObject("Notices");
        auto* notify = go->AddComponent<NotifyManager>();
        engine::GameObject* popup = engine::CreateGameObject("Notice");
        popup->transform()->SetParent(go->transform(), false);
        notify->txtContent = popup->AddComponent<engine::Text>();
        notify->popup = popup;
        popup->SetActive(false);
        return notify;
    }

    // The gate, its adapter and the service, as the first scene builds them.
    void Build(const SimulatedMediationDef& def, bool withOverlay = true) {
        service = std::make_shared<SimulatedMediation>(def);
        if (withOverlay) service->overlay = SimulatedVideoOverlay::Create();
        engine::GameObject* go = engine::CreateGameObject("Ads");
        adapter = go->AddComponent<MediationAds>();
        adapter->client = service;
        gate = go->AddComponent<AdsController>();
        gate->mainAdNetworks = adapter;
    }
    // Built and run until a video is ready.
    void BuildReady(const SimulatedMediationDef& def) {
        Build(def);
        ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 5.0))
            << "the service never had a video ready";
    }
    static SimulatedMediationDef Def(SimulatedShowOutcome outcome) {
        SimulatedMediationDef def;
        def.outcome = outcome;
        def.startDelaySeconds = 0.5f;
        def.loadDelaySeconds = 0.3f;
        def.videoSeconds = 1.0f;
        def.skipAfterSeconds = 0.4f;
        return def;
    }

    void Frame() {
        if (service) service->JoinWorkers();
        world.Frame(kFrame);
    }
    void RunFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static double Now() { return engine::Time::realtimeSinceStartupAsDouble; }
    int Sent(const std::string& name) const {
        int n = 0;
        for (const SentEvent& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    const SentEvent* Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    static float Tickets() { return ResourcesDataController::GetResource(ResourcesType::VIDEO_TICKET); }

    // What the game sent to analytics, ready from the start.
    analytics_test::RecordedAnalytics analytics;
    const std::vector<SentEvent>& events = analytics->sent;
    engine::World world;
    CountingBlock* block = nullptr;
    NotifyManager* notices = nullptr;
    std::shared_ptr<SimulatedMediation> service;
    MediationAds* adapter = nullptr;
    AdsController* gate = nullptr;
};

}  // namespace ads_test
