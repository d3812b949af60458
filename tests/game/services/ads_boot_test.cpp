// The first scene builds the ad gate, its adapter and the simulated service from the
// settings; the service starter starts the adapter once, and a request holds the loader's block
// panel while the video screen plays above it.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/ui/canvas.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"
#include "game/services/mediation_ads.h"
#include "game/services/simulated_video_overlay.h"
#include "tests/game/flow/flow_test_support.h"
#include "tests/game/services/analytics_test_support.h"

namespace {

// Boots the first scene and follows the ad objects it builds from idle to a finished video. The ad
// settings outlive a single scene, so they are reset around each test, and a test that needs
// values sets them before Boot, when the service is built from them. Time is then advanced in
// steps: the starter reaches the adapter, the service starts and loads, and a request plays its
// video. The last test adds a second gate beside the booted one.
class AdsBoot : public flow_test::SceneFlow {
protected:
    analytics_test::RecordedAnalytics analytics;
    AdsBoot() {
        engine::Settings::Reset();
    }
    ~AdsBoot() override {
        engine::Settings::Reset();
    }
};

TEST_F(AdsBoot, WithNoSettingsTheServiceIsOffAndNoVideoIsEverReady) {
    Boot(false);
    ASSERT_TRUE(AdsController::Instances);
    RunFor(10.0);
    // The flag records that the gate has started its adapter, not that a video can be had: it is
    // true here although the service is off.
    EXPECT_TRUE(AdsController::Instances->hasCallsdkInitialized);
    EXPECT_FALSE(AdsController::IsRewardedVideoAvailable());
}

TEST_F(AdsBoot, TheStarterStartsTheAdapterAfterTwoServicesAndAVideoHoldsTheLoadersBlockUnderItsScreen) {
    engine::Settings::Set("ads.outcome", "complete");
    engine::Settings::Set("ads.startDelaySeconds", 0.5f);
    engine::Settings::Set("ads.loadDelaySeconds", 0.5f);
    engine::Settings::Set("ads.videoSeconds", 1.0f);
    Boot(false);
    AdsController* gate = AdsController::Instances.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(gate->mainAdNetworks);
    EXPECT_EQ(gate->mainAdNetworks->GetSource(), MediationAds::SOURCE_NAME);
    world.Frame(kFrame);
    EXPECT_FALSE(gate->hasCallsdkInitialized) << "the service starter brings the ad network up third";
    RunFor(1.0 + kFrame);
    EXPECT_TRUE(gate->hasCallsdkInitialized);
    EXPECT_FALSE(AdsController::IsRewardedVideoAvailable()) << "still starting";
    // Start-up and loading take 0.5 seconds each, so 1.2 seconds cover both with a margin.
    RunFor(1.2);
    ASSERT_TRUE(AdsController::IsRewardedVideoAvailable());

    SimulatedVideoOverlay* overlay = engine::FindObjectOfType<SimulatedVideoOverlay>();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(BlockCanvas::Instance);
    // The video screen has to sort above the block canvas, or the raised block would cover it and
    // take its touches.
    EXPECT_GT(overlay->gameObject()->GetComponent<engine::Canvas>()->sortOrder,
              BlockCanvas::Instance->gameObject()->GetComponent<engine::Canvas>()->sortOrder);

    bool paid = false;
    AdsController::ShowRewardedVideo([&] { paid = true; }, RewardedPositionType::GetCoins);
    EXPECT_EQ(loader->blockHolders(), 1);
    EXPECT_TRUE(BlockShown());
    EXPECT_TRUE(overlay->isPlaying());
    // The video lasts 1 second and the reward follows a short hand-over after its close, so 1.5
    // seconds cover the request to its end.
    RunFor(1.5);
    EXPECT_TRUE(paid);
    EXPECT_EQ(loader->blockHolders(), 0);
    EXPECT_FALSE(BlockShown());
}

TEST_F(AdsBoot, ASecondGateRemovesItsOwnObject) {
    Boot(false);
    AdsController* first = AdsController::Instances.get();
    engine::GameObject* other = engine::CreateGameObject("OtherAds");
    other->AddComponent<AdsController>();
    // The second gate gives way during this frame: the first stays registered and the count falls
    // back to one.
    world.Frame(kFrame);
    EXPECT_EQ(AdsController::Instances.get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AdsController>().size(), 1u);
}

}  // namespace
