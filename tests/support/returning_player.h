#pragma once
// A player who launched earlier today: no first-launch or new-day notices cover the
// menu and no day's tickets arrive, so a test starts from the state it sets up. Tests
// of the first launch leave these keys out.
#include "engine/core/guarded_clock.h"
#include "game/services/sdk_logs_prefs.h"

inline void SeedReturningPlayer() {
    SDKLogsPrefs::session_id = 0;
    SDKLogsPrefs::first_run = false;
    SDKLogsPrefs::first_open_time = engine::GuardedClock::UtcNow();
    SDKLogsPrefs::day_from_install = 0;
    SDKLogsPrefs::engage_day = 0;
}
