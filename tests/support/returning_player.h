#pragma once
// A player who launched earlier today: no first-launch or new-day notices cover the
// menu and no day's tickets arrive, so a test starts from the state it sets up. Tests
// of the first launch leave these keys out.
#include "game/services/sdk_logs_prefs.h"

inline void SeedReturningPlayer() { SDKLogsPrefs::MarkLaunchedEarlierToday(); }
