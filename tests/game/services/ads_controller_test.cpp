// The rewarded-ad gate over the adapter and the simulated mediation service: tickets
// first where the reason allows, the block panel while a request is open, the notices,
// the 55 ms hand-over after the close, the reward read when that hand-over runs, and the
// watchdog that ends a request the network never answers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/input/input_driver.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/player_profile.h"
#include "tests/game/services/ads_test_support.h"

// Parameterised tests name the reason in their output.
static void PrintTo(const RewardedPosition& p, std::ostream* os) { *os << p.name; }

namespace {

using ads_test::AdsScene;
using ads_test::Param;

// ---- tickets or videos, reason by reason ----

class EveryPayingReason : public AdsScene, public ::testing::WithParamInterface<RewardedPosition> {};

// Three tickets are held for every reason, so ticketPays alone decides the path. A reason that
// takes tickets must be settled inside the call; the others open a request and grant when the
// video has ended.
TEST_P(EveryPayingReason, AHeldTicketPaysAtOnceWhereTheReasonAllowsAndAVideoIsWatchedOtherwise) {
    const RewardedPosition& reason = GetParam();
    BuildReady(Def(SimulatedShowOutcome::Complete));
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 3);
    int granted = 0;
    AdsController::ShowRewardedVideo([&] { ++granted; }, reason.type);

    if (reason.ticketPays) {
        EXPECT_EQ(granted, 1) << "a ticket pays at once";
        EXPECT_FLOAT_EQ(Tickets(), 2.0f);
        EXPECT_FALSE(AdsController::IsRequestOpen());
        // Long enough for a whole simulated video, so one started in spite of the ticket would
        // show in the counts below.
        RunFor(2.0);
        EXPECT_EQ(service->showRequests(), 0) << "no video for a ticket";
        EXPECT_EQ(block->raised, 0);
        EXPECT_EQ(Sent("ads_completed"), 0) << "a ticket is no watched video";
        EXPECT_EQ(granted, 1);
        return;
    }
    EXPECT_EQ(granted, 0) << "this reason always needs a video";
    EXPECT_TRUE(AdsController::IsRequestOpen());
    EXPECT_EQ(block->holders, 1);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(Tickets(), 3.0f) << "the tickets are left as they were";
    EXPECT_EQ(service->showRequests(), 1);
    EXPECT_EQ(block->holders, 0);
    ASSERT_EQ(Sent("ads_completed"), 1);
    // Param gives a pointer to the named value, or null when the event lacks it, hence the
    // assertion before it is read.
    const AnalyticsValue* why = Param(*Last("ads_completed"), "why");
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(std::get<std::string>(*why), std::string("videorewarded_") + reason.name);
}

// Takes the list from RewardedPositions(), so a reason added there is tested without a change
// here. None is left out because it is no reason to pay for.
std::vector<RewardedPosition> PayingReasons() {
    std::vector<RewardedPosition> out;
    for (const RewardedPosition& p : RewardedPositions())
        if (p.type != RewardedPositionType::None) out.push_back(p);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Reasons, EveryPayingReason, ::testing::ValuesIn(PayingReasons()),
                         [](const ::testing::TestParamInfo<RewardedPosition>& info) {
                             // The name becomes part of the test's name, so a reason's name must
                             // be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

TEST_F(AdsScene, TheVideoOnlyEntryLeavesTicketsAloneAndLogsTheWatchedReward) {
    // A chapter other than the first makes the event's level value, checked below as 4, traceable
    // to the profile.
    PlayerProfile::_CurrentChapter = 4;
    BuildReady(Def(SimulatedShowOutcome::Complete));
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 3);
    int granted = 0;
    // Revive is a reason that a ticket can pay, so the untouched three tickets show that this
    // entry skips them by itself and not because of the reason.
    AdsController::ShowRewardedVideoDontUseTicket([&] { ++granted; }, RewardedPositionType::Revive);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    EXPECT_EQ(granted, 1);
    EXPECT_FLOAT_EQ(Tickets(), 3.0f);
    ASSERT_EQ(Sent("ads_completed"), 1);
    const ads_test::SentEvent& done = *Last("ads_completed");
    // Size, order and names are all fixed here: a further parameter or a swap of level and why
    // fails the test.
    ASSERT_EQ(done.params.size(), 2u);
    EXPECT_EQ(done.params[0].first, "level");
    EXPECT_EQ(std::get<int>(done.params[0].second), 4);
    EXPECT_EQ(done.params[1].first, "why");
    EXPECT_EQ(std::get<std::string>(done.params[1].second), "videorewarded_Revive");
}

// ---- what each outcome of the video gives ----

struct OutcomeCase {
    // Also used as the test's name, so letters and digits only.
    const char* name;
    SimulatedShowOutcome outcome;
    bool granted;
    double minSeconds;  // from the request to its end
    double maxSeconds;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class EveryOutcome : public AdsScene, public ::testing::WithParamInterface<OutcomeCase> {};

// Runs each way a video can end through the same checks: the time it took, the grant, the notice,
// the block and the event. The notice and the grant exclude each other.
TEST_P(EveryOutcome, OnlyAVideoWatchedToItsEndGrantsAndEveryOtherEndShowsTheNotice) {
    const OutcomeCase& c = GetParam();
    // Shortened to 3 s so that the unanswered case ends inside the 5 s wait below.
    engine::Settings::Set(AdsController::kWatchdogSetting, 3.0f);
    BuildReady(Def(c.outcome));
    int granted = 0;
    const double asked = Now();
    AdsController::ShowRewardedVideo([&] { ++granted; }, RewardedPositionType::GetCoins);
    EXPECT_EQ(block->holders, 1) << "the block is up while the request is open";
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 5.0));
    const double took = Now() - asked;
    EXPECT_GE(took, c.minSeconds);
    EXPECT_LE(took, c.maxSeconds);
    EXPECT_EQ(granted, c.granted ? 1 : 0);
    EXPECT_EQ(notices->shownText(), c.granted ? "" : AdsController::NOT_AVAILABLE_TEXT);
    EXPECT_EQ(block->holders, 0);
    // Three counters together describe the block: raised once, no holder left, and no lowering
    // without a raise.
    EXPECT_EQ(block->raised, 1);
    EXPECT_EQ(block->unpaired, 0);
    EXPECT_EQ(Sent("ads_completed"), c.granted ? 1 : 0);
    // Keeps running after the request has ended, to catch a callback that arrives late and grants
    // a second time.
    RunFor(1.0);
    EXPECT_EQ(granted, c.granted ? 1 : 0) << "granted once at most";
}

// The first two lower bounds add the 0.055 s hand-over to the time of the close: 1.0 + 0.055 for a
// full video, 0.4 + 0.055 for a skipped one. A failed show has no close and so no hand-over, and a
// hang lasts as long as the 3 s watchdog set in the test. The upper bounds leave room for whole
// frames.
const OutcomeCase kOutcomes[] = {
    {"WatchedToTheEnd", SimulatedShowOutcome::Complete, true, 1.0 + 0.055, 1.2},
    {"ClosedEarly", SimulatedShowOutcome::Skip, false, 0.4 + 0.055, 0.6},
    {"FailedToShow", SimulatedShowOutcome::Fail, false, 0.1, 0.2},
    {"NeverAnswered", SimulatedShowOutcome::Hang, false, 3.0, 3.1},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, EveryOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<OutcomeCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the reward before or after the close, raised here or on the service's thread ----

struct RewardOrder {
    const char* name;
    // True sends the close first, so the gate hears of the close before it knows that the reward
    // was earned.
    bool rewardAfterClose;
    // True raises the service's events on its worker thread, from where they must reach the main
    // thread before the grant runs.
    bool workerThread;
};

void PrintTo(const RewardOrder& c, std::ostream* os) { *os << c.name; }

class EveryRewardOrder : public AdsScene, public ::testing::WithParamInterface<RewardOrder> {};

// All four orders must look alike to the caller. With the close first, the reward is still unknown
// at that moment, and the grant succeeds because the reward is read when the hand-over runs and
// not when the close arrives.
TEST_P(EveryRewardOrder, TheRewardCountsOnceAtLeast55MsAfterTheCloseOnTheMainThread) {
    const RewardOrder& c = GetParam();
    SimulatedMediationDef def = Def(SimulatedShowOutcome::Complete);
    def.rewardAfterClose = c.rewardAfterClose;
    def.workerThread = c.workerThread;
    BuildReady(def);
    engine::LogCapture log;
    int granted = 0;
    bool grantedOnMain = false;
    // Stays at -1 if the grant never runs, which also makes the time difference below negative and
    // fails that check.
    double grantedAt = -1;
    AdsController::ShowRewardedVideo(
        [&] {
            ++granted;
            // The thread can be seen only from inside the callback, so it is noted here and
            // checked later.
            grantedOnMain = engine::IsMainThread();
            grantedAt = Now();
            ResourcesDataController::AddResources(ResourcesType::GOLD, 100);  // the grant may touch preferences
        },
        RewardedPositionType::GetCoins);
    // The video must be seen playing first. The overlay is also idle before it starts, so the next
    // wait alone could return at once and give a false closing time.
    ASSERT_TRUE(RunUntil([&] { return service->overlay->isPlaying(); }, 0.5));
    ASSERT_TRUE(RunUntil([&] { return !service->overlay->isPlaying(); }, 2.0));
    // Taken in the frame where the overlay was first seen idle; the hand-over is measured from
    // here.
    const double closedAt = Now();
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 1.0));
    RunFor(0.5);

    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(grantedOnMain);
    // The small allowance covers rounding when two clock values are subtracted.
    EXPECT_GE(grantedAt - closedAt, AdsController::kCloseHandOverSeconds - 1e-9);
    EXPECT_FLOAT_EQ(ResourcesDataController::GetResource(ResourcesType::GOLD), 100.0f);
    EXPECT_EQ(Sent("ads_completed"), 1);
    // The grant above adds gold, which touches preferences; doing so from the worker thread would
    // log this error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "off the main thread"), 0u);
    // The adapter heard the close before the reward when the service sent them so.
    EXPECT_TRUE(log.Contains(std::string("OnRewardedAdsClose LocalMediation gotRewarded ") +
                             (c.rewardAfterClose ? "False" : "True")));
}

// The four combinations of the two switches.
const RewardOrder kRewardOrders[] = {
    {"RewardThenCloseOnTheMainThread", false, false},
    {"CloseThenRewardOnTheMainThread", true, false},
    {"RewardThenCloseOnAWorkerThread", false, true},
    {"CloseThenRewardOnAWorkerThread", true, true},
};

INSTANTIATE_TEST_SUITE_P(Orders, EveryRewardOrder, ::testing::ValuesIn(kRewardOrders),
                         [](const ::testing::TestParamInfo<RewardOrder>& info) {
                             return std::string(info.param.name);
                         });

// ---- failures before any video ----

TEST_F(AdsScene, WithNoConnectionTheRequestFailsAtOnceWithTheNoticeAndNoGrant) {
    // Set before the gate is built, so it is offline from its first moment.
    engine::Settings::Set(AdsController::kConnectedSetting, false);
    BuildReady(Def(SimulatedShowOutcome::Complete));
    engine::LogCapture log;
    bool paid = false;
    AdsController::ShowRewardedVideo([&] { paid = true; }, RewardedPositionType::GetCoins);
    // Checked without running a frame: the failure has to be reported inside the call.
    EXPECT_FALSE(paid);
    EXPECT_EQ(notices->shownText(), AdsController::NOT_AVAILABLE_TEXT);
    EXPECT_FALSE(AdsController::IsRequestOpen());
    // Raised once and already released: the failing call puts the block up and takes it down
    // itself.
    EXPECT_EQ(block->raised, 1);
    EXPECT_EQ(block->holders, 0) << "the block panel is down again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Check internet connection!"), 1u);
    EXPECT_TRUE(log.Contains("OnRewardedAdsFail AdsController_Check internet connection!"));
    // A video that was started all the same would have ended and paid within this time.
    RunFor(2.0);
    EXPECT_FALSE(paid);
    EXPECT_EQ(service->showRequests(), 0);
}

// Covers the gap between the gate asking the service to start and the service being ready. A
// request in that gap must fail at once and not wait for the start to finish.
TEST_F(AdsScene, WhileTheServiceIsStillStartingNoVideoIsReadyAndARequestFails) {
    SimulatedMediationDef def = Def(SimulatedShowOutcome::Complete);
    def.startDelaySeconds = 2.0f;
    // Build is used in place of BuildReady because the test looks at the gate before a video is
    // ready. With a 2.0 s start delay, 1.9 s stops just short of it.
    Build(def);
    RunFor(1.9);
    EXPECT_TRUE(gate->hasCallsdkInitialized) << "the gate starts its adapter at Start";
    EXPECT_FALSE(adapter->sdkInitialized);
    EXPECT_FALSE(AdsController::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdsController::CanPay(RewardedPositionType::Revive));
    int failed = 0;
    bool closed = false;
    // This overload takes a failure callback and a close callback; the bool given to the second
    // says whether the reward was earned. Exactly one of them may run for a request, here the
    // first.
    AdsController::ShowRewardedVideo([&] { ++failed; }, [&](bool) { closed = true; }, RewardedPositionType::Revive);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(closed);
    EXPECT_EQ(block->holders, 0);
    // 0.1 s of the start delay is left, and the load has to follow it, so 1 s covers both.
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 1.0))
        << "ready once started and loaded";
    EXPECT_TRUE(AdsController::CanPay(RewardedPositionType::Revive));
}

// No gate is built here, so the static entry points must cope without an instance: a request fails
// with the notice, and the queries answer false.
TEST_F(AdsScene, WithNoGateARequestTakesTheFailurePathAndOnlyATicketCanPay) {
    bool paid = false;
    AdsController::ShowRewardedVideo([&] { paid = true; }, RewardedPositionType::GetCoins);
    EXPECT_FALSE(paid);
    EXPECT_EQ(notices->shownText(), AdsController::NOT_AVAILABLE_TEXT);
    EXPECT_FALSE(AdsController::IsRewardedVideoAvailable());
    EXPECT_FALSE(AdsController::IsRequestOpen());
    EXPECT_FALSE(AdsController::CanPay(RewardedPositionType::Revive));
    // One ticket makes Revive payable even without a gate. GetFreeATicket stays unpayable, as a
    // ticket does not pay for that reason.
    ResourcesDataController::SetResource(ResourcesType::VIDEO_TICKET, 1);
    EXPECT_TRUE(AdsController::CanPay(RewardedPositionType::Revive));
    EXPECT_FALSE(AdsController::CanPay(RewardedPositionType::GetFreeATicket));
}

// ---- the request's life ----

TEST_F(AdsScene, ASecondInitAllAdsNetworkDoesNothing) {
    // Opened before the first start-up, so the single start line counted below is the one from
    // BuildReady and the second call adds none.
    engine::LogCapture log;
    BuildReady(Def(SimulatedShowOutcome::Complete));
    gate->InitAllAdsNetwork();
    RunFor(1.0);
    EXPECT_TRUE(adapter->sdkInitialized) << "a second start-up would have cleared the adapter's flags";
    EXPECT_TRUE(AdsController::IsRewardedVideoAvailable());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "starting the mediation service"), 1u);
}

// There is one slot for the open request. A second call replaces the callbacks and the reason,
// while the video, the block and the running request stay as they are; the first caller hears
// nothing more.
TEST_F(AdsScene, ASecondRequestWhileOneIsOpenTakesOverItsOutcomeAndHoldsNoSecondBlock) {
    BuildReady(Def(SimulatedShowOutcome::Complete));
    int first = 0;
    int second = 0;
    AdsController::ShowRewardedVideo([&] { ++first; }, RewardedPositionType::GetCoins);
    // Far enough in for the request to be under way, and short of the video's end.
    RunFor(0.2);
    AdsController::ShowRewardedVideo([&] { ++second; }, RewardedPositionType::Revive);
    EXPECT_EQ(block->raised, 1);
    EXPECT_EQ(AdsController::currentRewardPosition, RewardedPositionType::Revive);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(service->showRequests(), 1);
    EXPECT_EQ(block->holders, 0);
}

TEST_F(AdsScene, TheSkipControlAboveTheBlockEndsTheVideoWithoutAReward) {
    // The loader's block sits on a canvas of order 1001 and swallows every touch.
    engine::GameObject* blockCanvas = engine::CreateGameObject("BlockCanvas");
    blockCanvas->AddComponent<engine::Canvas>()->sortOrder = 1001;
    engine::GameObject* panel = engine::CreateGameObject("Block");
    panel->transform()->SetParent(blockCanvas->transform(), false);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    // A panel over the whole canvas that takes touches: the skip control is reached only if the
    // overlay is drawn above order 1001.
    panel->AddComponent<engine::Image>()->raycastTarget = true;

    SimulatedMediationDef def = Def(SimulatedShowOutcome::Complete);
    def.videoSeconds = 3.0f;
    BuildReady(def);
    bool paid = false;
    AdsController::ShowRewardedVideo([&] { paid = true; }, RewardedPositionType::GetCoins);
    // With a 3 s video and 1.1 s run, a little over 1.9 s at most is left to play, which the
    // countdown shows as 2 whole seconds.
    RunFor(1.1);
    SimulatedVideoOverlay* overlay = service->overlay.get();
    ASSERT_TRUE(overlay->isPlaying());
    EXPECT_EQ(overlay->txtTitle->text(), SimulatedVideoOverlay::TITLE);
    EXPECT_EQ(overlay->txtCountdown->text(), "2 秒");
    engine::InputDriver input;
    // Click reports whether the touch reached the button, so a covered control fails here and not
    // later as a video that would not stop.
    ASSERT_TRUE(input.Click(*overlay->btnSkip)) << "the skip control must be reachable";
    Frame();
    EXPECT_FALSE(overlay->isPlaying());
    EXPECT_FALSE(overlay->panel->activeSelf());
    // The skip is a close without a reward, so the request still goes through the hand-over before
    // it ends as unpaid.
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 1.0));
    EXPECT_FALSE(paid);
    EXPECT_EQ(notices->shownText(), AdsController::NOT_AVAILABLE_TEXT);
    EXPECT_EQ(Sent("ads_completed"), 0);
}

// Checks both sides of the 4 s limit, at 3.9 s and 4.1 s, and then that nothing left over from the
// dead request disturbs the next one.
TEST_F(AdsScene, TheWatchdogEndsAnUnansweredRequestAndTheNextRequestGetsAVideo) {
    engine::Settings::Set(AdsController::kWatchdogSetting, 4.0f);
    BuildReady(Def(SimulatedShowOutcome::Hang));
    int failed = 0;
    int closed = 0;
    AdsController::ShowRewardedVideo([&] { ++failed; }, [&](bool) { ++closed; }, RewardedPositionType::Revive);
    RunFor(3.9);
    EXPECT_TRUE(AdsController::IsRequestOpen()) << "the service has not answered yet";
    EXPECT_EQ(block->holders, 1);
    // This is what separates the case from a video on screen: with no show confirmed, the plain
    // watchdog applies and no video length is added.
    EXPECT_FALSE(adapter->HasAdsShowing()) << "the show call was never answered";
    RunFor(0.2);
    EXPECT_FALSE(AdsController::IsRequestOpen());
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(block->holders, 0);

    // The adapter loads again; the next video plays normally.
    service->def().outcome = SimulatedShowOutcome::Complete;
    // Availability has to come back by itself after the timeout; the test does not ask for a load.
    ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 2.0));
    bool rewarded = false;
    AdsController::ShowRewardedVideo([&] { ++failed; }, [&](bool r) { rewarded = r; ++closed; },
                                     RewardedPositionType::Revive);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(rewarded);
    // Still 1 from the first request: the second one ended through its close callback alone.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(block->holders, 0);
    EXPECT_EQ(block->unpaired, 0);
}

// ---- a video on screen plays as long as it runs ----

struct LengthCase {
    const char* name;
    // Limits the wait for an answer; a video that is already on screen may run past it.
    float watchdogSeconds;
    float videoSeconds;
    bool rewardAfterClose;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class EveryVideoLength : public AdsScene, public ::testing::WithParamInterface<LengthCase> {};

// The watchdog must not cut off a video that is being shown. If it counted on from the request,
// the 3.1 s and 12 s videos would fail at 3 s without a grant.
TEST_P(EveryVideoLength, AVideoOnScreenPaysWhenItEndsHoweverLongTheWatchdogIs) {
    const LengthCase& c = GetParam();
    engine::Settings::Set(AdsController::kWatchdogSetting, c.watchdogSeconds);
    // The service is described through its settings keys here and read back by
    // SimulatedMediationDefFromSettings, so that path is tested as well.
    engine::Settings::Set("ads.outcome", "complete");
    engine::Settings::Set("ads.startDelaySeconds", 0.5f);
    engine::Settings::Set("ads.loadDelaySeconds", 0.3f);
    engine::Settings::Set("ads.videoSeconds", c.videoSeconds);
    engine::Settings::Set("ads.rewardAfterClose", c.rewardAfterClose);
    BuildReady(SimulatedMediationDefFromSettings());
    int granted = 0;
    const double asked = Now();
    AdsController::ShowRewardedVideo([&] { ++granted; }, RewardedPositionType::GetCoins);
    // The limit follows the video's length, with 2 s on top for showing, closing and hand-over.
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, c.videoSeconds + 2.0));
    EXPECT_GE(Now() - asked, c.videoSeconds) << "the request stays open for the whole video";
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(notices->shownText(), "");
    EXPECT_EQ(Sent("ads_completed"), 1);
    EXPECT_EQ(block->holders, 0);
    EXPECT_EQ(block->unpaired, 0);
    EXPECT_FALSE(service->overlay->isPlaying());
}

// Lengths below, at and just above a 3 s watchdog, then far above it. The case with the reward
// after the close matters just past the limit, because the request must also survive the hand-over
// before the reward is read. The last row pairs the shortest watchdog with a 120 s video.
const LengthCase kLengths[] = {
    {"AVideoShorterThanTheWatchdog", 3.0f, 2.5f, false},
    {"AVideoAsLongAsTheWatchdog", 3.0f, 3.0f, false},
    {"AVideoJustLongerThanTheWatchdog", 3.0f, 3.1f, false},
    {"AVideoJustLongerThanTheWatchdogRewardedAfterItsClose", 3.0f, 3.1f, true},
    {"AVideoFourTimesTheWatchdog", 3.0f, 12.0f, false},
    {"A21SecondVideoUnderTheDefaultWatchdog", AdsController::kDefaultWatchdogSeconds, 21.0f, false},
    {"TheLongestVideoUnderTheShortestWatchdog", AdsController::kMinWatchdogSeconds, 120.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Lengths, EveryVideoLength, ::testing::ValuesIn(kLengths),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             return std::string(info.param.name);
                         });

// A video on screen is waited for, but not for ever: the limit becomes the watchdog plus the
// longest allowed video. Here the show is confirmed and then nothing more arrives.
TEST_F(AdsScene, AVideoOnScreenThatNeverClosesIsGivenUpTheLongestVideoAfterTheWatchdog) {
    engine::Settings::Set(AdsController::kWatchdogSetting, 2.0f);
    BuildReady(Def(SimulatedShowOutcome::Complete));
    int failed = 0;
    int closed = 0;
    AdsController::ShowRewardedVideo([&] { ++failed; }, [&](bool) { ++closed; }, RewardedPositionType::Revive);
    // The events may be cut off only once the show has been confirmed; any earlier and this would
    // be the unanswered request of the watchdog test.
    ASSERT_TRUE(RunUntil([&] { return adapter->HasAdsShowing(); }, 0.5));
    service->SetRewardedEvents({});  // the network falls silent: no reward, no close
    // Stops 0.2 s short of the combined limit; the 0.4 s run further down ends 0.2 s past it.
    RunFor(2.0 + AdsController::kLongestVideoSeconds - 0.2);
    EXPECT_TRUE(AdsController::IsRequestOpen()) << "a video on screen is waited for";
    EXPECT_EQ(failed, 0);
    RunFor(0.4);
    EXPECT_FALSE(AdsController::IsRequestOpen());
    // Giving up is reported as a failure and never as a close, so the caller cannot take it for a
    // video watched to some point.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(block->holders, 0);
    EXPECT_FALSE(adapter->HasAdsShowing()) << "the adapter gave the silent video up";
}

// ---- the watchdog held within its bounds ----

struct WatchdogCase {
    const char* name;
    // The value as written in the settings, which may lie outside the bounds.
    float setting;
    // The seconds after which a hang must really end.
    float used;
};

void PrintTo(const WatchdogCase& c, std::ostream* os) { *os << c.name; }

class EveryWatchdogSetting : public AdsScene, public ::testing::WithParamInterface<WatchdogCase> {};

// Two hangs in a row are timed, which shows that the corrected value holds for later requests and
// that the error about the setting is logged once and not once per request.
TEST_P(EveryWatchdogSetting, EveryHangEndsAsFailedAfterTheWatchdogHeldWithinItsBoundsWithOneLineInAll) {
    const WatchdogCase& c = GetParam();
    engine::Settings::Set(AdsController::kWatchdogSetting, c.setting);
    // Opened before the gate is built, so the error is counted whether it is logged at start-up or
    // at the first request.
    engine::LogCapture log;
    BuildReady(Def(SimulatedShowOutcome::Hang));
    int failed = 0;
    for (int round = 0; round < 2; ++round) {
        // After a hang the adapter needs time to load again; a request made too soon would fail at
        // once and spoil the timing.
        ASSERT_TRUE(RunUntil([] { return AdsController::IsRewardedVideoAvailable(); }, 2.0));
        const double asked = Now();
        AdsController::ShowRewardedVideo([&] { ++failed; }, [](bool) {}, RewardedPositionType::Revive);
        ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, AdsController::kMaxWatchdogSeconds + 1.0));
        // The end is noticed on a frame, so up to two frames of difference are accepted.
        EXPECT_NEAR(Now() - asked, c.used, 2 * kFrame);
        EXPECT_EQ(failed, round + 1);
        EXPECT_EQ(block->holders, 0);
    }
    // An exact comparison is fine, since both numbers are literals from the table and an unclamped
    // case repeats the same one.
    const bool clamped = c.used != c.setting;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("'") + AdsController::kWatchdogSetting + "'"),
              clamped ? 1u : 0u);
    if (clamped) {
        // %g drops trailing zeros, so the line reads "120 is used" or "1 is used".
        EXPECT_TRUE(log.Contains(engine::StrFormat("%g is used", static_cast<double>(c.used))));
    }
}

// The bounds 1 and 120 are themselves kept without an error, and values beyond them move to the
// nearer bound: 121 becomes 120 and 0.5 becomes 1. Zero and negative values also become 1, so they
// do not switch the watchdog off.
const WatchdogCase kWatchdogs[] = {
    {"Of1e30SecondsEndsAt120", 1e30f, 120.0f},
    {"Of121SecondsEndsAt120", 121.0f, 120.0f},
    {"Of120SecondsIsKept", 120.0f, 120.0f},
    {"Of1SecondIsKept", 1.0f, 1.0f},
    {"OfHalfASecondEndsAt1", 0.5f, 1.0f},
    {"OfNoneEndsAt1", 0.0f, 1.0f},
    {"ANegativeOneEndsAt1", -5.0f, 1.0f},
};

INSTANTIATE_TEST_SUITE_P(Watchdogs, EveryWatchdogSetting, ::testing::ValuesIn(kWatchdogs),
                         [](const ::testing::TestParamInfo<WatchdogCase>& info) {
                             return std::string(info.param.name);
                         });

// Events can arrive after their request has ended. Both kinds are sent straight to the gate here,
// and neither may reach the old callbacks or release the block again.
TEST_F(AdsScene, ACloseWithNoOpenRequestIsIgnoredAndNeverLowersABlockTwice) {
    BuildReady(Def(SimulatedShowOutcome::Complete));
    int closed = 0;
    AdsController::ShowRewardedVideo([] {}, [&](bool) { ++closed; }, RewardedPositionType::Revive);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    gate->OnRewardedAdsClose(MediationAds::SOURCE_NAME, true);
    gate->OnRewardedAdsFail("late");
    // Much longer than the 55 ms hand-over, so one wrongly started by the late close would have
    // run by now.
    RunFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(block->raised, 1);
    EXPECT_EQ(block->unpaired, 0);
}

TEST_F(AdsScene, TheServiceKeysComeFromTheSettingsAndNeverReachTheLog) {
    engine::Settings::Set(MediationAds::kSdkKeySetting, "sdk-key-7f3a");
    engine::Settings::Set(MediationAds::kRewardedAdUnitSetting, "unit-91c2");
    // Opened before the build, so the lines from start-up, where the keys are first used, are
    // searched too.
    engine::LogCapture log;
    BuildReady(Def(SimulatedShowOutcome::Complete));
    EXPECT_EQ(adapter->sdkKey, "sdk-key-7f3a");
    EXPECT_EQ(adapter->rewardedAdUnitId, "unit-91c2");
    AdsController::ShowRewardedVideo([] {}, RewardedPositionType::GetCoins);
    ASSERT_TRUE(RunUntil([] { return !AdsController::IsRequestOpen(); }, 3.0));
    // Goes through entries of every level, since a key in a debug line would be as exposed as one
    // in an error.
    for (const engine::LogEntry& e : log.entries()) {
        EXPECT_EQ(e.message.find("sdk-key-7f3a"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("unit-91c2"), std::string::npos) << e.message;
    }
    ASSERT_EQ(Sent("ads_impression"), 1);
    const ads_test::SentEvent& paid = *Last("ads_impression");
    // The whole list is compared, so order, names and held types all count: the revenue must be a
    // double and the texts std::string. The ad unit may appear in this event although it must not
    // appear in the log.
    const std::vector<std::pair<std::string, AnalyticsValue>> expected = {
        {"ad_id", std::string("unit-91c2")},     {"mediation", std::string("LocalMediation")},
        {"ad_network", std::string("LocalNetwork")}, {"ad_type", std::string("videorewarded")},
        {"ad_revenue", 0.01},                    {"placement", std::string("GetCoins")},
        {"country", std::string()},              {"currency", std::string("USD")},
        {"position", std::string("GetCoins")},
    };
    EXPECT_EQ(paid.params, expected);
}

TEST_F(AdsScene, WithNoSettingsTheAdapterUsesPlaceholdersAndTheGateAssumesAConnection) {
    BuildReady(Def(SimulatedShowOutcome::Complete));
    EXPECT_EQ(adapter->sdkKey, MediationAds::kPlaceholderSdkKey);
    EXPECT_EQ(adapter->rewardedAdUnitId, MediationAds::kPlaceholderAdUnitId);
    // A missing connection setting means online; the offline test has to set it to false
    // explicitly.
    EXPECT_TRUE(AdsController::HasConnection());
}

}  // namespace
