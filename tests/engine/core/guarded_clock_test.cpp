// The guarded clock: it follows the monotonic clock within a session, never reads earlier
// than the last time it stored across launches, and distrusts a stored time far ahead.
#include "engine/core/guarded_clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/preferences.h"

namespace {

using engine::GuardedClock;

constexpr std::int64_t kT0 = 1'798'000'000;  // 2026-12-23, a fixed wall time
constexpr std::int64_t kHour = 3600;

class GuardedClockTest : public ::testing::Test {
protected:
    GuardedClockTest() {
        engine::PlayerPrefs::UseMemoryStore();
        GuardedClock::Reset();
        GuardedClock::SetWallSource([this] { return wall; });
        GuardedClock::SetMonotonicSource([this] { return mono; });
    }
    ~GuardedClockTest() override {
        GuardedClock::Reset();
        engine::PlayerPrefs::UseMemoryStore();
    }
    // A new launch: the monotonic clock starts again and the wall clock reads `at`.
    void Launch(std::int64_t at) {
        wall = at;
        mono = 0;
        GuardedClock::Start();
    }

    std::int64_t wall = kT0;
    double mono = 0;
};

TEST_F(GuardedClockTest, FollowsTheMonotonicClockWhileTheDeviceClockIsChangedDuringASession) {
    Launch(kT0);
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0);
    mono = 10.7;
    wall = kT0 + 50 * kHour;  // the player moves the device clock ahead...
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0 + 10);
    wall = kT0 - 50 * kHour;  // ...and back
    mono = 3600.0;
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0 + kHour);
    EXPECT_EQ(GuardedClock::UtcNow(), engine::DateTime::FromUnixSeconds(kT0 + kHour));
}

TEST_F(GuardedClockTest, StartsOnTheFirstReadWhenNobodyStartedIt) {
    wall = kT0 + 5;
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0 + 5);
}

struct LaunchCase {
    const char* name;
    std::int64_t secondLaunchOffset;  // the wall clock at the second launch, from the stored time
    std::int64_t expectedOffset;      // what the clock reads then, from the stored time
    bool warns;
};
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }


class GuardedClockLaunch : public GuardedClockTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(GuardedClockLaunch, ReadsTheLaterOfTheWallAndTheStoredTimeUnlessTheStoredOneIsFarAhead) {
    const LaunchCase& c = GetParam();
    Launch(kT0);
    mono = 2 * kHour;
    const std::int64_t stored = GuardedClock::NowUnixSeconds();
    ASSERT_EQ(stored, kT0 + 2 * kHour);
    GuardedClock::Reset();
    GuardedClock::SetWallSource([this] { return wall; });
    GuardedClock::SetMonotonicSource([this] { return mono; });

    engine::LogCapture log;
    Launch(stored + c.secondLaunchOffset);
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), stored + c.expectedOffset);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GuardedClock"), c.warns ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuardedClockLaunch,
    ::testing::Values(LaunchCase{"WallLater", 5 * kHour, 5 * kHour, false},
                      LaunchCase{"WallBackAnHour", -kHour, 0, false},
                      LaunchCase{"WallBackExactlyTheBound", -GuardedClock::kDistrustSeconds, 0, false},
                      LaunchCase{"WallBackBeyondTheBound", -GuardedClock::kDistrustSeconds - 1,
                                 -GuardedClock::kDistrustSeconds - 1, true}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(GuardedClockTest, ADistrustedStoredTimeIsReplacedSoTheNextLaunchTrustsTheWallClockQuietly) {
    Launch(kT0 + 30 * 24 * kHour);  // once run with the device clock a month ahead
    Launch(kT0);
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0);
    engine::LogCapture log;
    Launch(kT0 + 60);
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0 + 60);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(GuardedClockTest, AnUnreadableStoredTimeIsIgnoredWithOneWarning) {
    engine::PlayerPrefs::SetString(GuardedClock::kStoredKey, "soon");
    engine::LogCapture log;
    Launch(kT0);
    EXPECT_EQ(GuardedClock::NowUnixSeconds(), kT0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, GuardedClock::kStoredKey), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetString(GuardedClock::kStoredKey), std::to_string(kT0));
}

TEST_F(GuardedClockTest, LocalTimeIsTheSameInstantShownInTheDevicesZone) {
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    Launch(kT0);  // 2026-12-23 ... UTC, EST is UTC-5
    const engine::DateTime local = GuardedClock::LocalNow();
    const engine::DateTime utc = GuardedClock::UtcNow();
    EXPECT_EQ((utc - local).TotalHours(), 5.0);
    EXPECT_EQ(local.ToUnixSeconds(), kT0);
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace
