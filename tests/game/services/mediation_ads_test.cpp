// The mediation adapter over a scripted client: events reach its flags only on the main
// thread, failed loads back off 2, 4, 4 s until one succeeds, a new load follows every
// close or failure to show by 0.2 s, and its answers before the service is ready.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "game/persistence/player_profile.h"
#include "tests/game/services/ads_test_support.h"

namespace {

using ads_test::AdsScene;

// A client the test drives by hand: it records the adapter's calls and raises the events
// the test asks for.
class ScriptedClient : public MediationClient {
public:
    // Kept from Initialize so a test can choose the moment the service reports ready.
    std::function<void()> onInitialized;
    MediationRewardedEvents events;
    // One time for each load request: the size tells how many loads were asked for, the values how
    // long the adapter waited.
    std::vector<double> loadsAt;
    std::vector<std::string> shownPlacements;
    bool ready = false;

    void Initialize(const std::string&, std::function<void()> cb) override { onInitialized = std::move(cb); }
    // True once Initialize has stored a callback, even before the test calls it, so it says
    // nothing about the adapter's own sdkInitialized.
    bool IsInitialized() const override { return static_cast<bool>(onInitialized); }
    void SetRewardedEvents(MediationRewardedEvents e) override { events = std::move(e); }
    void LoadRewardedAd(const std::string&) override { loadsAt.push_back(engine::Time::realtimeSinceStartupAsDouble); }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    void ShowRewardedAd(const std::string&, const std::string& placement) override {
        // Only records the placement. The display, reward and close events come when a test raises
        // them.
        shownPlacements.push_back(placement);
    }
};

// What the adapter tells its listener.
class RecordingListener : public IAdsListener {
public:
    // The source name and whether the reward was earned, one pair for each close.
    std::vector<std::pair<std::string, bool>> closes;
    std::vector<std::string> failures;
    int loadFailures = 0;
    int initialized = 0;
    void OnRewardedAdsClose(const std::string& source, bool gotRewarded) override {
        closes.emplace_back(source, gotRewarded);
    }
    void OnRewardedAdsFail(const std::string& error) override { failures.push_back(error); }
    void OnRewardedAdsLoadFail(const std::string&) override { ++loadFailures; }
    void OnAllSdkInitalized(const std::string&) override { ++initialized; }
};

class Adapter : public AdsScene {
protected:
    // The client is set before any test calls InitAdsNetWork, which hands it the callback and the
    // events.
    Adapter() {
        client = std::make_shared<ScriptedClient>();
        ads = engine::CreateGameObject("Adapter")->AddComponent<MediationAds>();
        ads->client = client;
    }
    // Started, the service ready and the first load asked for.
    void Start() {
        ads->InitAdsNetWork(&listener);
        ASSERT_TRUE(client->onInitialized);
        client->onInitialized();
        // The ready report is queued for the main thread, so without this frame sdkInitialized
        // would still be false and no load would have been asked for.
        Frame();
        ASSERT_TRUE(ads->sdkInitialized);
        ASSERT_EQ(client->loadsAt.size(), 1u);
    }
    static MediationAdInfo Info() { return MediationAdInfo{"unit", "LocalNetwork", "Revive", 0.02}; }

    // Shared with the adapter, so a test can raise events and read the records while the adapter
    // uses the same client.
    std::shared_ptr<ScriptedClient> client;
    MediationAds* ads = nullptr;
    RecordingListener listener;
};

TEST_F(Adapter, BeforeTheServiceIsReadyNoVideoIsReadyAndLoadsDoNothing) {
    ads->InitAdsNetWork(&listener);
    // The adapter must go by its own ready state first, so even a client that claims a video gets
    // the answer no.
    client->ready = true;  // whatever the client says
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    ads->LoadRewadedVideo();
    EXPECT_TRUE(client->loadsAt.empty());
    EXPECT_FALSE(ads->ShowRewadedVideo());
    client->onInitialized();
    EXPECT_FALSE(ads->sdkInitialized) << "the ready report waits for the main thread's next frame";
    Frame();
    EXPECT_TRUE(ads->sdkInitialized);
    EXPECT_TRUE(ads->isRewardedVideoInitialized);
    EXPECT_EQ(listener.initialized, 1);
    // The client's answer has not changed since the start of the test; only the adapter's state
    // has.
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(Adapter, FailedLoadsRetryAfterTwoThenFourSecondsAndASuccessResetsTheCount) {
    Start();
    // Each failure and the delay to the next load it must give.
    const std::vector<double> expectedDelays = {2, 4, 4, 2};
    // The delay is 2 to the number of failures in a row, with the exponent capped at 2: 2, then 4,
    // then 4 instead of 8. The success before the last failure sets the count back, so that one
    // waits 2 again.
    for (std::size_t i = 0; i < expectedDelays.size(); ++i) {
        if (i == 3) {
            client->events.onLoaded(Info());  // a success between the third and fourth failure
            Frame();
            EXPECT_EQ(ads->retryRewardedAttemp, 0);
            EXPECT_FALSE(ads->isRewardedvideoLoading);
            // A success leaves nothing loading or scheduled, so the next failure needs a load of
            // its own. It is asked for before loads is read, so it is not mistaken for the retry.
            ads->LoadRewadedVideo();  // as after a shown video
        }
        const std::size_t loads = client->loadsAt.size();
        const double failedAt = Now();
        client->events.onLoadFailed("unit", MediationError{204, "no fill"});
        // The limit of 6 seconds leaves room beyond the longest delay of 4.
        ASSERT_TRUE(RunUntil([&] { return client->loadsAt.size() > loads; }, 6.0)) << "failure " << i;
        const double delay = client->loadsAt.back() - failedAt;
        // Handled at the next frame start, then due at the first frame after the delay.
        EXPECT_GE(delay, expectedDelays[i]) << "failure " << i;
        // One frame of slack is for handling the queued failure, the other for the retry falling
        // due between two frames. The 1e-9 absorbs rounding.
        EXPECT_LE(delay, expectedDelays[i] + 2 * kFrame + 1e-9) << "failure " << i;
    }
    // One failure since the success, while the listener heard of all four.
    EXPECT_EQ(ads->retryRewardedAttemp, 1);
    EXPECT_EQ(listener.loadFailures, 4);
}

TEST(AdapterRetries, TheDelayIsTwoToTheFailuresCappedAtTwo) {
    EXPECT_DOUBLE_EQ(MediationAds::RetryDelaySeconds(1), 2.0);
    EXPECT_DOUBLE_EQ(MediationAds::RetryDelaySeconds(2), 4.0);
    EXPECT_DOUBLE_EQ(MediationAds::RetryDelaySeconds(3), 4.0);
    // A long run of failures must not stretch the wait: the exponent stays at 2 for 40 failures
    // too.
    EXPECT_DOUBLE_EQ(MediationAds::RetryDelaySeconds(40), 4.0);
}

TEST_F(Adapter, ShowingWithNothingReadyReturnsFalseAndLeavesTheRewardFlagDown) {
    Start();
    // If a refused show left this up, the flag would still claim a reward that no new video had
    // earned.
    ads->gotRewarded = true;  // left from an earlier video
    client->ready = false;
    EXPECT_FALSE(ads->ShowRewadedVideo());
    EXPECT_FALSE(ads->gotRewarded);
    EXPECT_TRUE(client->shownPlacements.empty());
}

TEST_F(Adapter, EventsFromTheServicesThreadTouchNothingUntilTheMainThreadRunsThem) {
    PlayerProfile::_CurrentChapter = 3;
    // This position is where the placement name "Revive" passed to the client comes from.
    AdsController::currentRewardPosition = RewardedPositionType::Revive;
    Start();
    client->events.onLoaded(Info());
    Frame();
    client->ready = true;
    ASSERT_TRUE(ads->ShowRewadedVideo());
    ASSERT_EQ(client->shownPlacements, std::vector<std::string>{"Revive"});
    client->ready = false;
    engine::LogCapture log;
    // Copied so the thread works on its own callbacks and does not reach into the client's
    // members.
    const MediationRewardedEvents raised = client->events;
    std::thread service([raised] {
        raised.onDisplayed(Info());
        raised.onRevenuePaid(Info());
        raised.onRewardReceived(Info());
        raised.onHidden(Info());
    });
    // After the join all four events have been raised, but no frame has run. The checks below
    // therefore see the queued state and do not race with the thread.
    service.join();
    EXPECT_FALSE(ads->isShowRewardedVideo);
    EXPECT_FALSE(ads->gotRewarded);
    EXPECT_TRUE(listener.closes.empty());
    EXPECT_TRUE(events.empty()) << "nothing reached analytics yet";

    // The queued events are handled in the coming frame, so the reload delay counts from that
    // frame's time, not from when they were raised.
    const double handledAt = Now() + kFrame;
    Frame();
    // One frame is enough for all four, in the order raised: the reward is taken in before the
    // close that reports it.
    ASSERT_EQ(listener.closes.size(), 1u);
    EXPECT_EQ(listener.closes[0], std::make_pair(std::string("LocalMediation"), true));
    EXPECT_TRUE(ads->gotRewarded);
    EXPECT_FALSE(ads->HasAdsShowing());
    ASSERT_EQ(Sent("ads_completed"), 1);
    const AnalyticsValue* level = ads_test::Param(*Last("ads_completed"), "level");
    ASSERT_NE(level, nullptr);
    // The level is the current chapter, set to 3 above. std::get throws if the value is held as
    // another type, so this also pins it as an int.
    EXPECT_EQ(std::get<int>(*level), 3);
    EXPECT_EQ(Sent("ads_impression"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "off the main thread"), 0u);

    const std::size_t loads = client->loadsAt.size();
    ASSERT_TRUE(RunUntil([&] { return client->loadsAt.size() > loads; }, 1.0)) << "a new load after the close";
    // The reload can only happen on a frame, so it may miss the exact delay by up to one.
    EXPECT_NEAR(client->loadsAt.back() - handledAt, MediationAds::kReloadAfterCloseSeconds, kFrame + 1e-9);
}

TEST_F(Adapter, AVideoClosedBeforeItsRewardReportsTheCloseWithoutIt) {
    Start();
    client->events.onLoaded(Info());
    client->ready = true;
    Frame();
    ASSERT_TRUE(ads->ShowRewadedVideo());
    client->ready = false;
    client->events.onDisplayed(Info());
    // A frame between display and close makes the showing state visible. Raised together, both
    // would be handled before the test could look.
    Frame();
    EXPECT_TRUE(ads->HasAdsShowing());
    // No reward event came before this, so the close must carry false and ads_completed must not
    // be sent.
    client->events.onHidden(Info());
    Frame();
    ASSERT_EQ(listener.closes.size(), 1u);
    EXPECT_FALSE(listener.closes[0].second);
    EXPECT_EQ(Sent("ads_completed"), 0);
}

TEST_F(Adapter, AFailureToShowIsReportedWithTheSourceAndLoadsAgainAfterAFifthOfASecond) {
    Start();
    client->events.onLoaded(Info());
    client->ready = true;
    Frame();
    ASSERT_TRUE(ads->ShowRewadedVideo());
    client->ready = false;
    client->events.onDisplayFailed(Info(), MediationError{-23, "broken"});
    const double handledAt = Now() + kFrame;
    Frame();
    // The error text is the source name joined to a fixed suffix, so a listener can tell which
    // network failed.
    EXPECT_EQ(listener.failures, std::vector<std::string>{"LocalMediation_RewardedVideoAdShowFailed"});
    EXPECT_FALSE(ads->isShowRewardedVideo);
    // Nothing is loading yet at this point: the new load is only scheduled, and the wait below
    // catches it.
    EXPECT_FALSE(ads->isRewardedvideoLoading);
    const std::size_t loads = client->loadsAt.size();
    ASSERT_TRUE(RunUntil([&] { return client->loadsAt.size() > loads; }, 1.0));
    EXPECT_NEAR(client->loadsAt.back() - handledAt, MediationAds::kReloadAfterCloseSeconds, kFrame + 1e-9);
}

struct SourceCase {
    const char* code;
    bool valid;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << '"' << c.code << '"' << (c.valid ? " matches" : " does not match"); }

class ValidateNetwork : public Adapter, public ::testing::WithParamInterface<SourceCase> {};

// Start is not called, so the name check has to work before the service is initialised.
TEST_P(ValidateNetwork, OnlyTheSourceNameMatchesInAnyCase) {
    EXPECT_EQ(ads->ValidateNetwork(GetParam().code), GetParam().valid);
}

// Besides the spellings in other cases, names one letter short and one letter long rule out a
// match on a prefix.
const SourceCase kSources[] = {
    {"LOCALMEDIATION", true}, {"localmediation", true}, {"LocalMediation", true},
    {"LocalMediatio", false}, {"LocalMediations", false}, {"", false}, {"BaseAds", false},
};

INSTANTIATE_TEST_SUITE_P(Sources, ValidateNetwork, ::testing::ValuesIn(kSources),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             std::string name = info.param.code[0] ? info.param.code : "Empty";
                             return name + (info.param.valid ? "Matches" : "DoesNotMatch");
                         });

// Runs on AdsScene directly because the base class needs neither a client nor a listener.
TEST_F(AdsScene, TheBaseNetworkAnswersSafelyAndLogsItsUniqueFlag) {
    auto* base = engine::CreateGameObject("Base")->AddComponent<BaseAds>();
    engine::LogCapture log;
    base->InitAdsNetWork(nullptr);
    EXPECT_EQ(base->GetSource(), "BaseAds");
    // The base class refuses even the name its own GetSource returns, so a plain BaseAds is not
    // picked by name.
    EXPECT_FALSE(base->ValidateNetwork("BaseAds"));
    EXPECT_FALSE(base->ShowRewadedVideo());
    EXPECT_FALSE(base->IsRewardedVideoAvailable());
    base->SetUniqueAds(true);
    EXPECT_TRUE(base->isUniqueBaseAds);
    EXPECT_TRUE(log.Contains("BaseAds is unique ads True"));
}

}  // namespace
