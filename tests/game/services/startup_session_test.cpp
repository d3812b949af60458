// The service start-up counts each launch: the session number, the first open, whole
// days since install between UTC instants, and a new day only when that count grows;
// the first launch picks the frame rate by the device's memory.
#include <cstdlib>
#include <ctime>
#include <ostream>

#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/presentation/fps_setting_toggle.h"
#include "game/services/ads_controller.h"
#include "game/services/sdk_logs_prefs.h"
#include "tests/game/services/startup_support.h"

namespace {

using startup_test::kHour;
using startup_test::kInstallTime;

// Launches the first scene at chosen wall times and checks what start-up leaves in the
// preferences, the game data and the sent events. Launch builds a new World and clears the events
// but keeps the preference store, so a second Launch in one test acts as the next session of the
// same install. Events found afterwards therefore belong to the latest launch alone.
class Session : public startup_test::StartUp {};

TEST_F(Session, TheFirstStartIsSessionZeroWithBothSignalsAndTheRegistrationEvent) {
    Launch(kInstallTime);
    EXPECT_EQ(SDKLogsPrefs::session_id.Get(), 0);
    // The two flags end the first launch in opposite states: firstSession still marks this
    // session, while first_run has already been cleared.
    EXPECT_TRUE(SDKLogsPrefs::firstSession.Get());
    EXPECT_FALSE(SDKLogsPrefs::first_run.Get());
    EXPECT_NEAR(SDKLogsPrefs::first_open_time.Get().ToUnixSeconds(), kInstallTime, 2) << "the guarded clock at the bookkeeping";
    EXPECT_EQ(SDKLogsPrefs::day_from_install.Get(), 0);
    EXPECT_EQ(SDKLogsPrefs::engage_day.Get(), 0);
    ASSERT_NE(GameData(), nullptr);
    EXPECT_TRUE(GameData()->signalFirsttime);
    EXPECT_TRUE(GameData()->signalNewDay);

    ASSERT_NE(Find("af_complete_registration"), nullptr);
    EXPECT_TRUE(Find("af_complete_registration")->params.empty());
    EXPECT_EQ(Find("af_login"), nullptr);
    const startup_test::SentEvent* start = Find("my_session_start");
    ASSERT_NE(start, nullptr);
    // IntParam gives -999 for an absent or non-integer parameter, so an expected 0 cannot pass by
    // accident.
    EXPECT_EQ(start->IntParam("ss"), 0);
    EXPECT_EQ(start->IntParam("dfi"), 0);
    EXPECT_EQ(start->IntParam("d"), 0);
    // The fixture's constructor sets this memory size; it sets none for graphics, so below only
    // the parameter's presence is checked.
    EXPECT_EQ(start->IntParam("ram_mem"), 3072);
    EXPECT_NE(start->Param("graphic_mem"), nullptr);

    EXPECT_EQ(FPSSettingToggle::selectedFrameValue.Get(), 1) << "3 GB of memory";
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
}

TEST_F(Session, TheSequenceLeavesOutOnlyThePanelFadesOfItsThreeSeconds) {
    Launch(kInstallTime);
    SDKInitializer* starter = engine::FindObjectOfType<SDKInitializer>();
    ASSERT_NE(starter, nullptr);
    LoadingManager* loader = LoadingManager::Instance();
    // The starter's wait is its full loading time less the loader's two panel times, read from the
    // live objects so that retuning them does not break the test.
    const double expected = starter->loadingTime - (loader->timeStart + loader->timeWait);
    // Launch counts whole frames, so the end can fall a little off the exact time; two frames are
    // about 0.033 s.
    EXPECT_NEAR(startUpSeconds, expected, 2 * kFrame);
    EXPECT_FALSE(AdsController::Instances->initNetworkOnStart) << "the starter starts the ad network";
    EXPECT_TRUE(AdsController::Instances->hasCallsdkInitialized);
}

TEST_F(Session, TheReadyFlagIsSetFromTheQueueOnTheMainThreadNotDuringTheStep) {
    // The scene is brought up by hand because Launch would run frames until the starter is done,
    // hiding the frame between posting and running.
    world.emplace();
    engine::GuardedClock::StartAtWallTime(kInstallTime);
    engine::SceneManager::RegisterScene("Boot", BuildBootScene);
    world->LoadFirstScene("Boot");
    LoadingManager::Instance()->firstSceneToLoad.clear();
    world->Frame(kFrame);  // the starter's Start: the analytics check is posted
    EXPECT_FALSE(GameAnalytics::IsReady());
    EXPECT_FALSE(RemoteConfigManager::IsReady());
    // The check posted during the previous frame runs from the queue in this one, and both
    // services become ready together.
    world->Frame(kFrame);
    EXPECT_TRUE(GameAnalytics::IsReady());
    EXPECT_TRUE(RemoteConfigManager::IsReady());
}

TEST_F(Session, AnInstallUnderAClockDaysAheadCountsItsDaysFromTheClockSetRight) {
    Launch(kInstallTime + 13 * 24 * kHour);
    Launch(kInstallTime + 2 * kHour);
    EXPECT_FALSE(GameData()->signalNewDay);
    EXPECT_EQ(SDKLogsPrefs::day_from_install.Get(), 0);
    EXPECT_NEAR(SDKLogsPrefs::first_open_time.Get().ToUnixSeconds(), kInstallTime + 2 * kHour, 2)
        << "the first open moves back to the clock set right";
    Launch(kInstallTime + 27 * kHour);
    EXPECT_TRUE(GameData()->signalNewDay) << "the next real day";
    EXPECT_EQ(SDKLogsPrefs::day_from_install.Get(), 1);
}

// ---- the frame rate of the first launch, by memory ---------------------------------

struct MemoryCase {
    const char* name;
    int memoryMB;
    // Index into FPSSettingToggle::frameList: 0 is 30 frames a second, 1 is 60.
    int frameIndex;
};

void PrintTo(const MemoryCase& c, std::ostream* os) { *os << c.memoryMB << " MB"; }

class FirstLaunchFrameRate : public startup_test::StartUp, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(FirstLaunchFrameRate, FollowsTheSystemMemory) {
    // Replaces the fixture's 3072 MB and must come before Launch, since start-up reads the size
    // then.
    engine::SystemInfo::SetSystemMemorySize(GetParam().memoryMB);
    Launch(kInstallTime);
    EXPECT_EQ(FPSSettingToggle::selectedFrameValue.Get(), GetParam().frameIndex);
    EXPECT_EQ(engine::Application::targetFrameRate, FPSSettingToggle::frameList[GetParam().frameIndex]);
    EXPECT_EQ(Find("my_session_start")->IntParam("ram_mem"), GetParam().memoryMB);
}

// The limit is inclusive: 2048 MB still gets 60, one megabyte less gets 30.
INSTANTIATE_TEST_SUITE_P(Memory, FirstLaunchFrameRate,
                         ::testing::Values(MemoryCase{"FourGigabytesGetSixty", 4096, 1},
                                           MemoryCase{"ExactlyTwoGigabytesGetSixty", 2048, 1},
                                           MemoryCase{"JustUnderTwoGigabytesGetThirty", 2047, 0},
                                           MemoryCase{"OneGigabyteGetsThirty", 1024, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Session, ALaterLaunchKeepsThePlayersFrameRateChoice) {
    Launch(kInstallTime);
    FPSSettingToggle::selectedFrameValue = 0;  // chosen in the settings popup
    // The device still has 3072 MB, which would pick 60 again, so 30 shows that the stored choice
    // wins after the first launch.
    Launch(kInstallTime + kHour);
    EXPECT_EQ(FPSSettingToggle::selectedFrameValue.Get(), 0);
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
}

// ---- day counting over launches ------------------------------------------------------

struct Launched {
    // Counted from the install, not from the previous launch, so a smaller number than the row
    // before means a clock set back.
    std::int64_t hoursAfterInstall;
    bool newDay;
    int dayFromInstall;
    // Goes up by one for each new day after the first launch, however many days were skipped: a
    // return at 73 h gives day 3 but engage day 1.
    int engageDay;
    const char* timeZone;  // the device's zone for this launch; nullptr keeps it
};

struct DayCase {
    const char* name;
    std::vector<Launched> launches;
};

// The launches' times, as the hours after install they fall on.
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << "launches at";
    for (const Launched& l : c.launches) *os << " +" << l.hoursAfterInstall << " h";
}

// Runs each list of launches over one preference store. The time zone is process-wide, so the
// fixture saves it and puts it back for the tests that follow.
class DayCount : public startup_test::StartUp, public ::testing::WithParamInterface<DayCase> {
protected:
    DayCount() {
        const char* tz = std::getenv("TZ");
        // Kept apart from the text because an unset TZ and an empty one are different states to
        // restore.
        hadTz_ = tz != nullptr;
        // Copied, since later setenv calls may invalidate the pointer from getenv.
        if (tz) oldTz_ = tz;
    }
    ~DayCount() override {
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        // Makes the C library read the restored variable again; changing the environment alone may
        // leave the old zone in use.
        tzset();
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_P(DayCount, GrantsANewDayOnlyWhenTheWholeDaysSinceInstallGrow) {
    int session = 0;
    for (const Launched& l : GetParam().launches) {
        SCOPED_TRACE(testing::Message() << "launch " << session << " at +" << l.hoursAfterInstall << " h");
        if (l.timeZone) {
            setenv("TZ", l.timeZone, 1);
            tzset();
        }
        Launch(kInstallTime + l.hoursAfterInstall * kHour);
        EXPECT_EQ(SDKLogsPrefs::session_id.Get(), session);
        EXPECT_EQ(GameData()->signalNewDay, l.newDay);
        EXPECT_EQ(GameData()->signalFirsttime, session == 0);
        EXPECT_EQ(SDKLogsPrefs::day_from_install.Get(), l.dayFromInstall);
        EXPECT_EQ(SDKLogsPrefs::engage_day.Get(), l.engageDay);
        if (session > 0) {
            const startup_test::SentEvent* login = Find("af_login");
            ASSERT_NE(login, nullptr);
            ASSERT_NE(login->Param("session_id"), nullptr);
            // The attribution event carries text values, so the session number is compared as a
            // string, such as "1" on the second launch.
            EXPECT_EQ(std::get<std::string>(*login->Param("session_id")), std::to_string(session));
            EXPECT_EQ(Find("af_complete_registration"), nullptr);
        }
        EXPECT_NEAR(SDKLogsPrefs::first_open_time.Get().ToUnixSeconds(), kInstallTime, 2) << "set once, at install";
        ++session;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launches, DayCount,
    ::testing::Values(
        DayCase{"ThirtyHoursLaterIsANewDayAndTwoHoursMoreAreNot",
                {{0, true, 0, 0, nullptr}, {30, true, 1, 1, nullptr}, {32, false, 1, 1, nullptr}}},
        // Less than two days back the guarded clock holds at the time it last reported, so
        // the count stays and only a later real day is new.
        DayCase{"AClockSetBackADayGrantsNothingUntilTheNextRealDay",
                {{0, true, 0, 0, nullptr},
                 {30, true, 1, 1, nullptr},
                 {2, false, 1, 1, nullptr},
                 {40, false, 1, 1, nullptr},
                 {50, true, 2, 2, nullptr}}},
        // Past two days ahead the guarded clock drops its stored time when the clock is
        // set right, and the count goes back with it: the next real day is a new day, not
        // the day the count reached while the clock ran ahead.
        DayCase{"AClockSetRightAfterThirteenDaysAheadGrantsTheNextRealDay",
                {{0, true, 0, 0, nullptr},
                 {13 * 24 + 2, true, 13, 1, nullptr},
                 {3, false, 0, 1, nullptr},
                 {20, false, 0, 1, nullptr},
                 {26, true, 1, 2, nullptr}}},
        DayCase{"AClockSetRightAfterThreeDaysAheadGrantsTheNextRealDay",
                {{0, true, 0, 0, nullptr},
                 {73, true, 3, 1, nullptr},
                 {1, false, 0, 1, nullptr},
                 {49, true, 2, 2, nullptr},
                 {97, true, 4, 3, nullptr}}},
        // Days run 24 hours from the first open, whatever the local calendar says.
        DayCase{"MidnightOrAZoneChangeStartsNoDay",
                {{0, true, 0, 0, "UTC0"}, {13, false, 0, 0, "JST-9"}, {23, false, 0, 0, "PST8"},
                 {25, true, 1, 1, "UTC0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
