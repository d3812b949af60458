#pragma once
// The clock the meta reads for every "now" (the daily gift, anything that waits days).
//
// Within a session it follows the monotonic clock from the wall time read at start, so
// changing the device clock while the game runs moves nothing. Across launches it never
// reads earlier than the last time it reported, which it keeps in the preferences under
// kStoredKey. A stored time more than kDistrustSeconds ahead of the wall clock at start
// (the device clock was once set far ahead, then put right) is not trusted: one log
// line, and the wall clock is used, so a bad past can never lock anything out for good
// (a count of days taken from its earlier times has to fall back with it).
//
// Times are UTC instants in whole seconds since 1970-01-01; turn them into local time
// only to show them (DateTime::ToLocalTime). Main thread only, like the preferences.
#include <cstdint>
#include <functional>

#include "engine/core/datetime.h"

namespace engine {

class GuardedClock {
public:
    static constexpr const char* kStoredKey = "guarded_clock_last_utc";
    static constexpr std::int64_t kDistrustSeconds = 2 * 24 * 3600;

    // Seconds since the epoch (UTC). Starts on the first call when Start was not called.
    static std::int64_t NowUnixSeconds();
    static DateTime UtcNow();    // kind Utc
    static DateTime LocalNow();  // for display only

    // Reads the wall clock and the stored time again, as a launch does.
    static void Start();
    // Where the wall time comes from (the system clock when empty); tests set their own.
    static void SetWallSource(std::function<std::int64_t()> unixSeconds);
    // A fixed wall time, then Start: what a launch at that time would read.
    static void StartAtWallTime(std::int64_t unixSeconds);
    // The monotonic seconds the session follows (Time::realtimeSinceStartupAsDouble when
    // empty, which headless runs advance by the simulated frames).
    static void SetMonotonicSource(std::function<double()> seconds);
    // Back to the system sources, not started.
    static void Reset();
};

}  // namespace engine
