// The local simulated mediation service: its start-up and load delays, its scripted
// load failures, the outcomes of a show and the order of its events, the video screen
// with its countdown, and its settings.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/dispatch.h"
#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "tests/game/services/ads_test_support.h"

namespace {

using ads_test::AdsScene;

// The service on its own, with every event it raises written down in order.
class Service : public AdsScene {
protected:
    // Call this before the other helpers, which use the service it creates. The handlers are
    // installed before Initialize, so events raised before start-up are recorded too.
    void Make(const SimulatedMediationDef& def, bool withOverlay = false) {
        service = std::make_shared<SimulatedMediation>(def);
        if (withOverlay) service->overlay = SimulatedVideoOverlay::Create();
        MediationRewardedEvents e;
        e.onLoaded = [this](const MediationAdInfo&) { Note("loaded"); };
        // The message is kept because the tests tell a refusal before start-up from a scripted "no
        // fill" by it.
        e.onLoadFailed = [this](const std::string&, const MediationError& err) {
            Note("load failed " + err.message);
        };
        e.onDisplayed = [this](const MediationAdInfo&) { Note("displayed"); };
        e.onDisplayFailed = [this](const MediationAdInfo&, const MediationError&) { Note("display failed"); };
        e.onHidden = [this](const MediationAdInfo&) { Note("hidden"); };
        e.onRewardReceived = [this](const MediationAdInfo&) { Note("reward"); };
        // Recording the placement shows that the name given to ShowRewardedAd reaches the revenue
        // event.
        e.onRevenuePaid = [this](const MediationAdInfo& info) { Note("revenue " + info.placement); };
        service->SetRewardedEvents(e);
    }
    void Note(const std::string& what) {
        // The worker thread only ever raises while the main thread waits in JoinWorkers.
        if (!engine::IsMainThread()) offMain = true;
        raised.push_back(what);
    }
    // Starts the service and runs until it reports ready; the real time that took.
    double StartUp() {
        // Taken before Initialize so that the measured time holds the whole start-up delay.
        const double from = Now();
        bool ready = false;
        service->Initialize("key", [&] { ready = true; });
        EXPECT_TRUE(RunUntil([&] { return ready; }, 10.0));
        return Now() - from;
    }
    // Waits for the list to grow, whatever the event is, so a scripted failure ends the wait just
    // as a success does.
    void LoadOnce() {
        const std::size_t before = raised.size();
        service->LoadRewardedAd("unit");
        ASSERT_TRUE(RunUntil([&] { return raised.size() > before; }, 5.0));
    }

    std::vector<std::string> raised;
    // Sticky: once an event arrives off the main thread it stays set, and clearing the list of
    // events does not reset it.
    bool offMain = false;
};

TEST_F(Service, ItStartsAfterItsDelayAndFailsTheScriptedLoadsBeforeSucceeding) {
    SimulatedMediationDef def = Def(SimulatedShowOutcome::Complete);
    def.startDelaySeconds = 1.5f;
    def.loadFailures = 2;
    Make(def);
    // Asked before Initialize, so it is refused. The refusal uses up no scripted failure, as two
    // "no fill" results still follow, and it is not counted: loadRequests ends at 3, not 4.
    service->LoadRewardedAd("unit");
    RunFor(0.1);
    EXPECT_EQ(raised, std::vector<std::string>{"load failed the service has not started"});
    raised.clear();
    const double took = StartUp();
    EXPECT_GE(took, 1.5);
    // Time advances in frames, so readiness shows on the first frame past the delay; two frames of
    // slack allow for that.
    EXPECT_LE(took, 1.5 + 2 * kFrame);
    EXPECT_TRUE(service->IsInitialized());
    // With loadFailures at 2, the first two loads fail and the third succeeds.
    for (int i = 0; i < 3; ++i) LoadOnce();
    EXPECT_EQ(raised, (std::vector<std::string>{"load failed no fill", "load failed no fill", "loaded"}));
    EXPECT_TRUE(service->IsRewardedAdReady("unit"));
    // Readiness belongs to the unit that was loaded, not to the service as a whole.
    EXPECT_FALSE(service->IsRewardedAdReady("another unit"));
    EXPECT_EQ(service->loadRequests(), 3);
}

TEST_F(Service, SwitchedOffItNeverStarts) {
    Make(Def(SimulatedShowOutcome::Off));
    bool ready = false;
    service->Initialize("key", [&] { ready = true; });
    // Long enough that a merely delayed start would show up as ready.
    RunFor(10.0);
    EXPECT_FALSE(ready);
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(engine::detail::DispatchQueueSize(), 0u) << "nothing is left waiting either";
}

struct ShowCase {
    const char* name;
    SimulatedShowOutcome outcome;
    bool rewardAfterClose;
    bool workerThread;
    // The exact list expected after the show; empty means that the show raises nothing, as with
    // Hang.
    std::vector<std::string> events;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class EveryShow : public Service, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(EveryShow, EachOutcomeRaisesItsEventsInOrder) {
    const ShowCase& c = GetParam();
    SimulatedMediationDef def = Def(c.outcome);
    def.rewardAfterClose = c.rewardAfterClose;
    def.workerThread = c.workerThread;
    Make(def);
    StartUp();
    LoadOnce();
    // Drops the "loaded" entry so that only events of the show are compared.
    raised.clear();
    service->ShowRewardedAd("unit", "Revive");
    // Checked before a frame runs: the ad is used up by the call itself, not when the video ends.
    EXPECT_FALSE(service->IsRewardedAdReady("unit")) << "an ad is shown once";
    // Runs on past the point where the other outcomes have raised their last event, which gives
    // the empty list of Hang its meaning.
    RunFor(3.0);
    EXPECT_EQ(raised, c.events);
    // Tested both ways: with workerThread the events must come from another thread, and without it
    // none may.
    EXPECT_EQ(offMain, c.workerThread);
}

// Revenue follows display even when the video is skipped, but a skip gives no reward. By default
// the reward comes before "hidden"; rewardAfterClose swaps the two, so game code has to cope with
// a reward that arrives after the ad has closed. A failed display raises neither revenue nor
// "hidden".
const ShowCase kShows[] = {
    {"Complete", SimulatedShowOutcome::Complete, false, false, {"displayed", "revenue Revive", "reward", "hidden"}},
    {"CompleteRewardAfterClose", SimulatedShowOutcome::Complete, true, false,
     {"displayed", "revenue Revive", "hidden", "reward"}},
    {"CompleteOnAWorkerThread", SimulatedShowOutcome::Complete, true, true,
     {"displayed", "revenue Revive", "hidden", "reward"}},
    {"Skip", SimulatedShowOutcome::Skip, false, false, {"displayed", "revenue Revive", "hidden"}},
    {"Fail", SimulatedShowOutcome::Fail, false, false, {"display failed"}},
    {"Hang", SimulatedShowOutcome::Hang, false, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, EveryShow, ::testing::ValuesIn(kShows),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// Started but without a load, so the show must end in the failure event alone, with no "displayed"
// or revenue before it.
TEST_F(Service, ShowingWithNothingLoadedFailsToDisplay) {
    Make(Def(SimulatedShowOutcome::Complete));
    StartUp();
    service->ShowRewardedAd("unit", "Revive");
    RunFor(0.5);
    EXPECT_EQ(raised, std::vector<std::string>{"display failed"});
}

TEST_F(Service, TheVideoCountsDownInRealTimeWhileTheGameIsFrozenAndThenRewards) {
    SimulatedMediationDef def = Def(SimulatedShowOutcome::Complete);
    def.videoSeconds = 3.0f;
    Make(def, true);
    StartUp();
    LoadOnce();
    raised.clear();
    // Stops scaled game time, so from here the countdown can move only on real time. It is set
    // back to 1 below, since the scale is static and would carry over into later tests.
    engine::Time::timeScale = 0;
    service->ShowRewardedAd("unit", "Revive");
    SimulatedVideoOverlay* overlay = service->overlay.get();
    EXPECT_TRUE(overlay->isPlaying());
    EXPECT_TRUE(overlay->panel->activeSelf());
    EXPECT_EQ(overlay->txtCountdown->text(), "3 秒");
    EXPECT_EQ(overlay->btnSkip->gameObject()->GetComponentInChildren<engine::Text>(true)->text(), SimulatedVideoOverlay::SKIP_LABEL);
    // The label rounds the remaining time up: after 1.1 of 3 seconds 1.9 are left, shown as 2, and
    // after 2.1 seconds 0.9 are left, shown as 1. The odd tenth keeps each check clear of the
    // moment when the number changes.
    RunFor(1.1);
    EXPECT_EQ(overlay->txtCountdown->text(), "2 秒");
    // The bar shows the share already played, here 1.1 / 3, about 0.37, so it fills as the number
    // falls.
    EXPECT_NEAR(overlay->imgProgress->fillAmount(), 1.1f / 3.0f, 0.01f);
    RunFor(1.0);
    EXPECT_EQ(overlay->txtCountdown->text(), "1 秒");
    // The total is now 3.1 seconds, just past the end of the video, so the panel must be closed
    // and the reward given.
    RunFor(1.0);
    engine::Time::timeScale = 1;
    EXPECT_FALSE(overlay->isPlaying());
    EXPECT_FALSE(overlay->panel->activeSelf());
    EXPECT_EQ(raised, (std::vector<std::string>{"displayed", "revenue Revive", "reward", "hidden"}));
    EXPECT_EQ(overlay->gameObject()->GetComponent<engine::Canvas>()->sortOrder, SimulatedVideoOverlay::kSortOrder);
}

TEST_F(Service, ItsSettingsDefineItAndABadValueIsReplacedWithOneLine) {
    engine::Settings::Set("ads.outcome", "skip");
    engine::Settings::Set("ads.startDelaySeconds", 0.25f);
    engine::Settings::Set("ads.loadDelaySeconds", 2.0f);
    engine::Settings::Set("ads.loadFailures", 3);
    engine::Settings::Set("ads.videoSeconds", 7.0f);
    engine::Settings::Set("ads.rewardAfterClose", true);
    engine::Settings::Set("ads.workerThread", true);
    SimulatedMediationDef def = SimulatedMediationDefFromSettings();
    EXPECT_EQ(def.outcome, SimulatedShowOutcome::Skip);
    EXPECT_FLOAT_EQ(def.startDelaySeconds, 0.25f);
    EXPECT_FLOAT_EQ(def.loadDelaySeconds, 2.0f);
    EXPECT_EQ(def.loadFailures, 3);
    EXPECT_FLOAT_EQ(def.videoSeconds, 7.0f);
    EXPECT_TRUE(def.rewardAfterClose);
    EXPECT_TRUE(def.workerThread);

    // Clears the values set above; otherwise the "skip" outcome would still be read and the check
    // for Off would fail.
    engine::Settings::Reset();
    EXPECT_EQ(SimulatedMediationDefFromSettings().outcome, SimulatedShowOutcome::Off) << "nothing set: off";
    engine::Settings::Set("ads.outcome", "sometimes");
    engine::Settings::Set("ads.videoSeconds", -2.0f);
    // Starts after the bad values are set, so the counts cover only the lines written while
    // reading them.
    engine::LogCapture log;
    def = SimulatedMediationDefFromSettings();
    // An unknown word has no nearest valid value, so the outcome falls back to Off, while a number
    // out of range is moved to its bound.
    EXPECT_EQ(def.outcome, SimulatedShowOutcome::Off);
    EXPECT_FLOAT_EQ(def.videoSeconds, 0.0f) << "a negative length is held at the bound";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'ads.outcome'"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'ads.videoSeconds'"), 1u);
}

// ---- every duration and count held within its bounds ----

struct BoundCase {
    const char* name;
    const char* key;
    // Held as a float for all rows; a count is cast to int before it is set, so such a row must
    // stay within the range of int, as 2e9 does.
    float value;  // what settings.json says
    double used;
    // Picks the field of the definition that the key controls, which lets one test body serve all
    // rows.
    double (*read)(const SimulatedMediationDef&);
    bool isCount;  // ads.loadFailures is an integer setting
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

// The readers widen float and int fields to double. The expected bounds 0, 10 and 120 are exact in
// these types, so the strict comparison in the test holds.
double VideoOf(const SimulatedMediationDef& d) { return d.videoSeconds; }
double SkipOf(const SimulatedMediationDef& d) { return d.skipAfterSeconds; }
double StartOf(const SimulatedMediationDef& d) { return d.startDelaySeconds; }
double LoadOf(const SimulatedMediationDef& d) { return d.loadDelaySeconds; }
double FailuresOf(const SimulatedMediationDef& d) { return d.loadFailures; }

class EveryBoundedSetting : public Service, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(EveryBoundedSetting, AValueOutOfRangeIsHeldAtTheNearestBoundWithOneLineNamingTheKeyAndTheValueUsed) {
    const BoundCase& c = GetParam();
    if (c.isCount) {
        // Stored as an int because this setting is read as an integer.
        engine::Settings::Set(c.key, static_cast<int>(c.value));
    } else {
        engine::Settings::Set(c.key, c.value);
    }
    engine::LogCapture log;
    const SimulatedMediationDef def = SimulatedMediationDefFromSettings();
    EXPECT_DOUBLE_EQ(c.read(def), c.used);
    // The quotes around the key make the match exact, so a longer key that contains this one does
    // not count.
    ASSERT_EQ(log.Count(engine::LogLevel::Error, std::string("'") + c.key + "'"), 1u);
    // %g drops trailing zeros, so a bound of 120.0 is looked for as "120 is used".
    EXPECT_TRUE(log.Contains(engine::StrFormat("%g is used", c.used))) << "the line names the value used";
    EXPECT_EQ(log.entries().size(), 1u) << "one line, nothing more";
}

// Each setting appears twice, once past each end of its range: 0 to 120 for the times in seconds
// and 0 to 10 for the failed loads. The values run from just outside, such as 121, to huge ones
// such as 3e38, which is close to the largest float.
const BoundCase kBounds[] = {
    {"AVideoOf3e38SecondsPlays120", "ads.videoSeconds", 3e38f, 120.0, VideoOf, false},
    {"ANegativeVideoPlaysNone", "ads.videoSeconds", -2.0f, 0.0, VideoOf, false},
    {"ASkipAfterAnHourComesAt120", "ads.skipAfterSeconds", 3600.0f, 120.0, SkipOf, false},
    {"ANegativeSkipComesAtOnce", "ads.skipAfterSeconds", -0.5f, 0.0, SkipOf, false},
    {"AStartUpOf1e30SecondsTakes120", "ads.startDelaySeconds", 1e30f, 120.0, StartOf, false},
    {"ANegativeStartUpTakesNone", "ads.startDelaySeconds", -1.0f, 0.0, StartOf, false},
    {"ALoadOf121SecondsTakes120", "ads.loadDelaySeconds", 121.0f, 120.0, LoadOf, false},
    {"ANegativeLoadTakesNone", "ads.loadDelaySeconds", -3.0f, 0.0, LoadOf, false},
    {"TwoBillionFailedLoadsAreTen", "ads.loadFailures", 2e9f, 10.0, FailuresOf, true},
    {"NegativeFailedLoadsAreNone", "ads.loadFailures", -4.0f, 0.0, FailuresOf, true},
};

INSTANTIATE_TEST_SUITE_P(Settings, EveryBoundedSetting, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// The bounds themselves are legal: 0, 10 and 120 must come back unchanged and without an error
// line, so a check that used "or equal" would fail here.
TEST_F(Service, ValuesAtTheBoundsAreKeptWithoutALine) {
    engine::Settings::Set("ads.videoSeconds", 120.0f);
    engine::Settings::Set("ads.skipAfterSeconds", 0.0f);
    engine::Settings::Set("ads.startDelaySeconds", 0.0f);
    engine::Settings::Set("ads.loadDelaySeconds", 120.0f);
    engine::Settings::Set("ads.loadFailures", 10);
    engine::LogCapture log;
    const SimulatedMediationDef def = SimulatedMediationDefFromSettings();
    EXPECT_FLOAT_EQ(def.videoSeconds, 120.0f);
    EXPECT_FLOAT_EQ(def.skipAfterSeconds, 0.0f);
    EXPECT_FLOAT_EQ(def.startDelaySeconds, 0.0f);
    EXPECT_FLOAT_EQ(def.loadDelaySeconds, 120.0f);
    EXPECT_EQ(def.loadFailures, 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ads:"), 0u);
}

}  // namespace
