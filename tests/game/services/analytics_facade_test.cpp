// The analytics facade: run moments become first-start and first-pass events once per
// install for the early chapters and a level-achieved attribution event on every win;
// analytics sends wait for the ready flag and then go out in order; "test" is added only
// in test builds; ad moments are filtered; conversion data and deep links leave only
// their keys and source; and every call from another thread lands on the main thread.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/player_profile.h"
#include "game/services/ads_controller.h"
#include "game/services/game_analytics.h"
#include "tests/game/services/analytics_test_support.h"

namespace {

using analytics_test::Param;
using analytics_test::RecordedAnalytics;
using analytics_test::SentEvent;

// Shared fixture for the tests below. A test calls the static GameAnalytics functions, the
// recorder keeps what leaves the facade in sending order, and the test then compares names,
// parameters and target service with a full expected list. Preferences, settings and the current
// reward position are static state that outlives a test, so they are set to a known start for each
// one. Sends go out at once unless a test first calls SetReady(false); calls made from another
// thread also need a Frame() before they show.
class Analytics : public ::testing::Test {
protected:
    // The world and the recorder are members, so they already exist when this body runs. A marker
    // left in the preferences by one test would suppress a first-start or first-pass event in the
    // next, hence the memory store.
    Analytics() {
        engine::PlayerPrefs::UseMemoryStore();
        engine::Settings::Reset();
        AdsController::currentRewardPosition = RewardedPositionType::None;
    }
    ~Analytics() override {
        engine::Settings::Reset();
        AdsController::currentRewardPosition = RewardedPositionType::None;
    }
    void Frame() { world.Frame(0.02); }

    engine::World world;
    // Declared after the world, so it is destroyed before it.
    RecordedAnalytics recorder;
};

// ---- run moments ----

struct Moment {
    int chapter;
    GAMEPLAY_STATE state;
};

// One row of the table: the markers to set, the moments to play in order, and the complete list of
// event names expected. An empty list asserts that nothing is sent.
struct MomentCase {
    const char* name;
    std::vector<std::string> markedBefore;  // markers a earlier session left in the store
    std::vector<Moment> moments;
    std::vector<std::string> sent;  // event names, in the order they went out
};

// GoogleTest finds this by argument lookup and prints the case name when a test fails, in place of
// the raw bytes of the struct.
void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.name; }

class RunMoments : public Analytics, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(RunMoments, SendTheirEventsOncePerInstallForTheEarlyChaptersAndEveryWinToAttribution) {
    const MomentCase& c = GetParam();
    // A marker's key is the same text as the event it holds back, such as "chapter_2_first_start",
    // so the table can list event names here.
    for (const std::string& key : c.markedBefore) engine::PlayerPrefs::SetInt(key, 1);
    for (const Moment& m : c.moments) GameAnalytics::LogGamePlayData(m.chapter, m.state, 0.5f);
    // Compares the whole list, so an extra, missing or reordered event fails the case as well as a
    // wrong name.
    EXPECT_EQ(recorder->Names(), c.sent);
    for (const SentEvent& e : recorder->sent) {
        // The first-start and first-pass events go to analytics with empty parameters, which holds
        // because the fixture leaves the test-build setting unset. The win event goes to
        // attribution with a single value, the chapter.
        if (e.name != "af_level_achieved") {
            EXPECT_EQ(e.service, "analytics");
            EXPECT_TRUE(e.params.empty()) << e.name << " carries no parameters of its own";
        } else {
            EXPECT_EQ(e.service, "attribution");
            EXPECT_EQ(e.values.size(), 1u);
        }
    }
}

// The rows sit on the edges of the rule: chapter 9 still gets its first events, chapter 10 gets
// just the win, and chapter 0 gets nothing. With chapter 3 won twice, the first win sends the pass
// event and then af_level_achieved; the second finds the marker set and sends af_level_achieved
// alone, which makes three events.
const MomentCase kMomentCases[] = {
    {"ChapterThreeWonTwice",
     {},
     {{3, GAMEPLAY_STATE::WIN}, {3, GAMEPLAY_STATE::WIN}},
     {"chapter_3_first_pass", "af_level_achieved", "af_level_achieved"}},
    {"ChapterThreeStartedTwice", {}, {{3, GAMEPLAY_STATE::START_LEVEL}, {3, GAMEPLAY_STATE::START_LEVEL}},
     {"chapter_3_first_start"}},
    {"ChapterNineStartedAndWon", {}, {{9, GAMEPLAY_STATE::START_LEVEL}, {9, GAMEPLAY_STATE::WIN}},
     {"chapter_9_first_start", "chapter_9_first_pass", "af_level_achieved"}},
    {"ChapterTenStartedAndWon", {}, {{10, GAMEPLAY_STATE::START_LEVEL}, {10, GAMEPLAY_STATE::WIN}},
     {"af_level_achieved"}},
    {"ChapterTwoMarkedByAnEarlierSession",
     {"chapter_2_first_start", "chapter_2_first_pass"},
     {{2, GAMEPLAY_STATE::START_LEVEL}, {2, GAMEPLAY_STATE::WIN}},
     {"af_level_achieved"}},
    {"LossesAndSkips", {}, {{1, GAMEPLAY_STATE::LOSE}, {1, GAMEPLAY_STATE::SKIP}}, {}},
    {"AChapterBelowOne", {}, {{0, GAMEPLAY_STATE::START_LEVEL}}, {}},
};

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RunMoments, ::testing::ValuesIn(kMomentCases),
                         [](const ::testing::TestParamInfo<MomentCase>& info) { return std::string(info.param.name); });

TEST_F(Analytics, AWinSendsTheChapterAsTextAndSetsTheMarkerInThePreferenceStore) {
    engine::LogCapture log;
    GameAnalytics::LogGamePlayData(3, GAMEPLAY_STATE::WIN);
    const SentEvent* won = recorder->Last("af_level_achieved");
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->values, (std::map<std::string, std::string>{{"af_level", "3"}}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("chapter_3_first_pass", 0), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("chapter_3_first_start")) << "a win marks only the pass";
    // The log line joins the marker key and the state name with no separator between them.
    EXPECT_TRUE(log.Contains("chapter_3_first_passWIN"));
}

// ---- the ready queue ----

TEST_F(Analytics, SendsBeforeReadyWaitAndGoOutInOrderWhenReadyWhileAttributionGoesAtOnce) {
    // The recorder starts out ready, so waiting has to be switched on before the first send.
    GameAnalytics::SetReady(false);
    GameAnalytics::LogEvent("first", {{"n", 1}});
    GameAnalytics::LogAttribution("af_login", {{"session_id", "4"}});
    GameAnalytics::LogEvent("second", {{"x", 2.5}, {"s", std::string("two")}});
    // af_login was sent second yet is the one event out so far, because attribution does not pass
    // through the queue. The two analytics events are the two counted as waiting.
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"af_login"}));
    EXPECT_EQ(GameAnalytics::QueuedCount(), 2u);

    GameAnalytics::SetReady(true);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"af_login", "first", "second"}));
    // Index 2 is "second", after af_login and "first". The double and the string must come out of
    // the queue with their types and order unchanged.
    EXPECT_EQ(recorder->sent[2].params, (AnalyticsParams{{"x", 2.5}, {"s", std::string("two")}}));
    EXPECT_EQ(GameAnalytics::QueuedCount(), 0u);

    GameAnalytics::LogEvent("third", {});
    EXPECT_EQ(recorder->Names().back(), "third") << "once ready, a send goes at once";
    GameAnalytics::SetReady(true);
    // The four are af_login, first, second and third. A queue that was not emptied by the first
    // flush would raise this count.
    EXPECT_EQ(recorder->sent.size(), 4u) << "a second ready sends nothing again";
}

TEST_F(Analytics, AServiceThatNeverComesUpKeepsOnlyTheNewestSendsAndSaysSoOnce) {
    GameAnalytics::SetReady(false);
    engine::LogCapture log;
    // Three more than the queue holds. The events are numbered from 0, so numbers 0, 1 and 2 are
    // dropped, the oldest kept is 3 and the newest is total - 1.
    const int total = static_cast<int>(GameAnalytics::kMaxQueued) + 3;
    for (int i = 0; i < total; ++i) GameAnalytics::LogEvent("e", {{"i", i}});
    EXPECT_EQ(GameAnalytics::QueuedCount(), GameAnalytics::kMaxQueued);
    // Three events overflow, but the warning is logged once, not once per dropped event.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "analytics"), 1u);
    GameAnalytics::SetReady(true);
    // Stops the test on a wrong size, before front() and back() are read.
    ASSERT_EQ(recorder->sent.size(), GameAnalytics::kMaxQueued);
    EXPECT_EQ(std::get<int>(*Param(recorder->sent.front(), "i")), 3);
    EXPECT_EQ(std::get<int>(*Param(recorder->sent.back(), "i")), total - 1);
}

// ---- the test parameter ----

struct TestBuildCase {
    const char* name;
    int setting;  // -1: not set
    bool marked;
};

void PrintTo(const TestBuildCase& c, std::ostream* os) { *os << c.name; }

class TestBuilds : public Analytics, public ::testing::WithParamInterface<TestBuildCase> {};

TEST_P(TestBuilds, MarkTheirEventsAsTestsAndNoOtherBuildDoes) {
    // With -1 the key is never written, so that case checks the default for a missing setting,
    // while 0 writes an explicit false.
    if (GetParam().setting >= 0) engine::Settings::Set(GameAnalytics::kTestBuildSetting, GetParam().setting == 1);
    // Sends one event through the queue and one directly, since both paths must treat the test
    // parameter alike.
    GameAnalytics::SetReady(false);
    GameAnalytics::LogEvent("queued", {{"a", 1}});
    GameAnalytics::SetReady(true);
    GameAnalytics::LogEvent("direct", {});
    GameAnalytics::LogAttribution("af_login", {{"session_id", "1"}});
    for (const char* name : {"queued", "direct"}) {
        const SentEvent* e = recorder->Last(name);
        ASSERT_NE(e, nullptr) << name;
        const AnalyticsValue* test = Param(*e, "test");
        if (GetParam().marked) {
            ASSERT_NE(test, nullptr) << name;
            // The value is the text "True", not a bool; std::get throws if the variant holds
            // another type.
            EXPECT_EQ(std::get<std::string>(*test), "True");
            EXPECT_EQ(e->params.back().first, "test") << "added after the event's own";
        } else {
            EXPECT_EQ(test, nullptr) << name;
        }
    }
    EXPECT_EQ(recorder->Last("af_login")->values.count("test"), 0u) << "attribution events are left as sent";
}

const TestBuildCase kTestBuildCases[] = {
    {"NoSetting", -1, false},
    {"SettingFalse", 0, false},
    {"SettingTrue", 1, true},
};

INSTANTIATE_TEST_SUITE_P(Settings, TestBuilds, ::testing::ValuesIn(kTestBuildCases),
                         [](const ::testing::TestParamInfo<TestBuildCase>& info) { return std::string(info.param.name); });

// ---- ad moments ----

TEST_F(Analytics, OnlyARewardedVideosEarnedRewardSendsAnAdEvent) {
    PlayerProfile::_CurrentChapter = 4;
    AdsController::currentRewardPosition = RewardedPositionType::Revive;
    engine::LogCapture log;
    for (AdType type : {AdType::videorewarded, AdType::inter, AdType::banner, AdType::native}) {
        // Tries every pairing of these four ad types with the stage values from 0 up to close.
        // Exactly one pairing may send an event, so a second stage or type getting through breaks
        // the name check below.
        for (int stage = 0; stage <= static_cast<int>(AdRequestType::close); ++stage)
            GameAnalytics::LogAdEvent(type, static_cast<AdRequestType>(stage), "LocalMediation");
    }
    ASSERT_EQ(recorder->Names(), (std::vector<std::string>{"ads_completed"}));
    // The level comes from the profile's current chapter, and "why" joins the ad type and the
    // reward position with an underscore.
    EXPECT_EQ(recorder->sent[0].params,
              (AnalyticsParams{{"level", 4}, {"why", std::string("videorewarded_Revive")}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "ads_completed Revive"), 1u);
}

TEST_F(Analytics, AdRevenueIsAnImpressionEventNamingTheRewardReason) {
    AdsController::currentRewardPosition = RewardedPositionType::GetChestSkills;
    GameAnalytics::LogAdRevenue("unit-1", "LocalMediation", "LocalNetwork", AdType::videorewarded, "ignored", 0.25,
                                "GetChestSkills", "", "USD");
    ASSERT_EQ(recorder->sent.size(), 1u);
    EXPECT_EQ(recorder->sent[0].name, "ads_impression");
    // The order of the entries is part of the comparison. The argument "ignored" has no entry
    // here, while the empty country is kept as an empty string, unlike empty values in conversion
    // data.
    const AnalyticsParams expected = {
        {"ad_id", std::string("unit-1")},        {"mediation", std::string("LocalMediation")},
        {"ad_network", std::string("LocalNetwork")}, {"ad_type", std::string("videorewarded")},
        {"ad_revenue", 0.25},                    {"placement", std::string("GetChestSkills")},
        {"country", std::string()},              {"currency", std::string("USD")},
        {"position", std::string("GetChestSkills")},
    };
    EXPECT_EQ(recorder->sent[0].params, expected);
}

// ---- conversion data and deep links ----

TEST_F(Analytics, ConversionDataLeavesOnlyItsKeysAndTheMediaSourceName) {
    engine::LogCapture log;
    GameAnalytics::LogConversionData({{"media_source", "video_net"},
                                      {"campaign_id", "camp-5531"},
                                      {"af_click_id", "click-secret-77"},
                                      {"empty", ""}});
    const SentEvent* e = recorder->Last("recorder_conversion_data");
    ASSERT_NE(e, nullptr) << "named after the attribution service, in lower case";
    // The entries are expected in alphabetical key order, not in the order they were passed. The
    // media source keeps its value; the other two keys carry the kWithheld text instead.
    const AnalyticsParams expected = {{"af_click_id", std::string(GameAnalytics::kWithheld)},
                                      {"campaign_id", std::string(GameAnalytics::kWithheld)},
                                      {"media_source", std::string("video_net")}};
    EXPECT_EQ(e->params, expected) << "an entry without a value is left out";
    ASSERT_EQ(log.Count(engine::LogLevel::Info, "conversionData"), 1u);
    EXPECT_TRUE(log.Contains("af_click_id"));
    EXPECT_TRUE(log.Contains("video_net"));
    // Checks every captured line, so a value that slips into some other message is caught too.
    for (const engine::LogEntry& line : log.entries()) {
        EXPECT_EQ(line.message.find("click-secret-77"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("camp-5531"), std::string::npos) << line.message;
    }
}

TEST_F(Analytics, ADeepLinkLogsItsQueryKeysAndSourceButNeverItsAddress) {
    engine::LogCapture log;
    // The fragment follows the last query value, so this also covers cutting it off "uid". The
    // keys are expected in the order they stand in the link.
    GameAnalytics::LogDeepLink("https://link.example/open?token=tok-9f2&utm_source=newsletter&uid=u-31#frag");
    EXPECT_TRUE(log.Contains("token, utm_source, uid"));
    EXPECT_TRUE(log.Contains("This user from source newsletter"));
    GameAnalytics::LogDeepLink("https://link.example/plain");
    // The count covers both links: the first logged one source line and the plain one must add
    // none.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "This user from source"), 1u) << "no source, no source line";
    for (const engine::LogEntry& line : log.entries()) {
        // "newsletter" is absent from this list because the source is the one value that may be
        // logged.
        for (const char* secret : {"tok-9f2", "u-31", "link.example", "frag"})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    }
    EXPECT_TRUE(recorder->sent.empty()) << "a link is only logged";
}

// ---- threads ----

TEST_F(Analytics, ReadyAndSendsFromAServiceThreadTakeEffectOnTheMainThreadAtTheNextFrame) {
    GameAnalytics::SetReady(false);
    GameAnalytics::LogEvent("before", {});
    std::thread service([] {
        GameAnalytics::LogEvent("from_service", {});
        GameAnalytics::SetReady(true);
    });
    // Joining before the checks means both calls have certainly been made, so what follows tests
    // that they are held back and not merely late.
    service.join();
    EXPECT_FALSE(GameAnalytics::IsReady()) << "nothing changes off the main thread";
    // The one queued event is "before"; "from_service" does not enter the queue until the main
    // thread handles the call.
    EXPECT_EQ(GameAnalytics::QueuedCount(), 1u);
    EXPECT_TRUE(recorder->sent.empty());
    // The frame carries out the calls made on the other thread. Readiness turns on here and both
    // events leave, with "before" still first.
    Frame();
    EXPECT_TRUE(GameAnalytics::IsReady());
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"before", "from_service"}));
    for (const SentEvent& e : recorder->sent) EXPECT_TRUE(e.onMainThread) << e.name;
}

}  // namespace
