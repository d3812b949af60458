// A run's rewards end to end, through the real gate and the simulated ad service: the
// player dies, watches the video the revive offer plays, comes back at half health, dies
// again (one offer a run), and the result's video raises the run's gold to its multiple.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/flow/popup_result.h"
#include "game/flow/popup_revive.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"
#include "game/services/simulated_video_overlay.h"
#include "tests/game/services/analytics_test_support.h"
#include "tests/support/game_fixture.h"

namespace {

// Plays whole runs against the simulated ad service, whose outcome and video length come from
// engine settings. The settings have to be in place before Boot, and a video has to be ready
// before the hero dies, because the revive offer depends on it. From there a test only clicks
// buttons and waits: the video's end decides whether the reward is granted, and the count of
// rewarded videos decides whether a later death gets an offer.
class RewardedRun : public GameFixture {
protected:
    RewardedRun() {
        // Settings are global, so values left by other tests are cleared first, and the destructor
        // clears these in turn.
        engine::Settings::Reset();
        engine::Settings::Set("ads.outcome", "complete");
        engine::Settings::Set("ads.videoSeconds", 2.0f);
    }
    ~RewardedRun() override {
        engine::Settings::Reset();
    }
    SimulatedVideoOverlay* video() { return engine::FindObjectOfType<SimulatedVideoOverlay>(true); }
    // Ten times the maximum, with the flag that bypasses armour, kills at any armour or current
    // health.
    void Die() { pc()->TakeDamage(pc()->GetMaxHP() * 10.0f, true); }
    float Gold() { return ResourcesDataController::GetResource(ResourcesType::GOLD); }

    analytics_test::RecordedAnalytics analytics;
};

TEST_F(RewardedRun, TheReviveVideoBringsTheHeroBackOnceAndTheResultVideoPaysTheGoldMultiple) {
    Boot();
    StartRun();
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); })) << "the service never had a video";
    pc()->collectedGold = 37;

    Die();
    PopupRevive* revive = pc()->popupRevive.get();
    ASSERT_TRUE(revive->isOpen()) << "a ready video means a revive offer";
    ASSERT_TRUE(input.Click(*revive->btnRevive));
    Frames(1);  // the press lands at the next frame's start
    EXPECT_TRUE(video()->isPlaying());
    EXPECT_TRUE(AdsController::IsRequestOpen());
    // One second falls inside the 2 s video, so a reward given at its start would be caught here.
    Seconds(1.0);
    EXPECT_FALSE(pc()->isPlayerAlive()) << "no reward before the video ends";
    ASSERT_TRUE(RunUntil([&] { return pc()->isPlayerAlive(); }, 500)) << "the watched video revives";
    // Half the maximum plus one point: a hero with 100 maximum HP would come back with 51.
    EXPECT_FLOAT_EQ(pc()->_currentHP, 0.5f * pc()->GetMaxHP() + 1.0f);
    EXPECT_EQ(pc()->rewardedWatch, 1);
    EXPECT_FALSE(revive->isOpen());
    EXPECT_FALSE(LoadingManager::ScreenCovered()) << "the block went down with the video";
    EXPECT_EQ(analytics->Count("ads_completed"), 1);

    // The rewarded count is already 1, so this death goes on to the result without another offer.
    Die();
    EXPECT_FALSE(revive->isOpen()) << "one revive offer a run";
    PopupResult* result = ui()->poupLose.get();
    ASSERT_TRUE(RunUntil([&] { return result->isOpen(); }, 500));
    EXPECT_EQ(result->baseLoot->text(), "37");
    // The result offers three times the run's gold: 3 × 37 = 111.
    EXPECT_EQ(result->rewardLoot->text(), "111");
    EXPECT_FLOAT_EQ(Gold(), 37) << "the run's gold is paid when the result opens";
    // The revive used up the first video, and the button needs another one ready.
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 500)) << "the next video loads";
    ASSERT_TRUE(input.Click(*result->btnWatchGold));
    ASSERT_TRUE(RunUntil([&] { return !result->isOpen(); }, 500));
    // The 37 paid at opening count towards the 111, so the video adds 74; paying the full multiple
    // on top would give 148.
    EXPECT_FLOAT_EQ(Gold(), 111);
    ASSERT_TRUE(RunUntil([&] { return Menu()->activeInHierarchy() && !Loading(); }, 500)) << "back on the menu";
}

TEST_F(RewardedRun, ASkippedVideoGrantsNothingAndTheOfferRunsOutIntoADefeat) {
    // Replaces the fixture's "complete" before Boot, so the service ends the video without a
    // reward.
    engine::Settings::Set("ads.outcome", "skip");
    Boot();
    StartRun();
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }));
    Die();
    PopupRevive* revive = pc()->popupRevive.get();
    ASSERT_TRUE(revive->isOpen());
    ASSERT_TRUE(input.Click(*revive->btnRevive));
    Frames(1);
    ASSERT_TRUE(AdsController::IsRequestOpen());
    // The request closes even though nothing was earned, and the offer underneath must survive
    // that.
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 500));
    EXPECT_FALSE(pc()->isPlayerAlive());
    EXPECT_TRUE(revive->isOpen()) << "the offer goes on counting down";
    ASSERT_TRUE(RunUntil([&] { return ui()->poupLose->isOpen(); }, 600)) << "and runs out into the defeat";
    // A skipped video does not use up the run's revive offer.
    EXPECT_EQ(pc()->rewardedWatch, 0);
}

}  // namespace
