/*
 * Backs the header's properties with getter and setter pairs over SDKPlayerPrefs, keeping no copy
 * here. The fallbacks of -1 let the start-up count from nothing: session -1 + 1 gives session 0,
 * and a day count of 0 exceeds -1, so the first launch is also a new day.
 */
#include "game/services/sdk_logs_prefs.h"

#include "engine/core/guarded_clock.h"
#include "game/persistence/sdk_player_prefs.h"

using engine::DateTime;

int SDKLogsPrefs::GetSessionId() { return SDKPlayerPrefs::GetInt(kSessionId, -1); }
void SDKLogsPrefs::SetSessionId(const int& v) { SDKPlayerPrefs::SetInt(kSessionId, v); }
bool SDKLogsPrefs::GetFirstRun() { return SDKPlayerPrefs::GetBoolean(kFirstRun, true); }
void SDKLogsPrefs::SetFirstRun(const bool& v) { SDKPlayerPrefs::SetBoolean(kFirstRun, v); }

DateTime SDKLogsPrefs::GetFirstOpenTime() {
    // With nothing stored, the first open lies 86400 s back, which WholeDaysBetween counts as 1
    // day.
    const DateTime dayAgo = DateTime::FromUnixSeconds(engine::GuardedClock::NowUnixSeconds() - 24 * 3600);
    return SDKPlayerPrefs::GetDateTime(kFirstOpenTime, dayAgo);
}
void SDKLogsPrefs::SetFirstOpenTime(const DateTime& v) { SDKPlayerPrefs::SetDateTime(kFirstOpenTime, v); }

int SDKLogsPrefs::GetDayFromInstall() { return SDKPlayerPrefs::GetInt(kDayFromInstall, -1); }
void SDKLogsPrefs::SetDayFromInstall(const int& v) { SDKPlayerPrefs::SetInt(kDayFromInstall, v); }
int SDKLogsPrefs::GetEngageDay() { return SDKPlayerPrefs::GetInt(kEngageDay, -1); }
void SDKLogsPrefs::SetEngageDay(const int& v) { SDKPlayerPrefs::SetInt(kEngageDay, v); }
// Read without writing a default, so an install that never owed anything keeps no key.
bool SDKLogsPrefs::GetDailyTicketsOwed() { return SDKPlayerPrefs::GetInt(kDailyTicketsOwed, 0) == 1; }
void SDKLogsPrefs::SetDailyTicketsOwed(const bool& v) { SDKPlayerPrefs::SetInt(kDailyTicketsOwed, v ? 1 : 0); }
std::string SDKLogsPrefs::GetCampaignSource() { return SDKPlayerPrefs::GetString(kFromCampaignSource, kDefaultSource); }
void SDKLogsPrefs::SetCampaignSource(const std::string& v) { SDKPlayerPrefs::SetString(kFromCampaignSource, v); }
std::string SDKLogsPrefs::GetNetworkSource() { return SDKPlayerPrefs::GetString(kFromNetworkSource, kDefaultSource); }
void SDKLogsPrefs::SetNetworkSource(const std::string& v) { SDKPlayerPrefs::SetString(kFromNetworkSource, v); }
// Derived from the session number, so it has no key of its own; it is false at -1, before the
// first session has been counted.
bool SDKLogsPrefs::GetFirstSession() { return GetSessionId() == 0; }

std::int64_t SDKLogsPrefs::WholeDaysBetween(const DateTime& from, const DateTime& to) {
    // Unix seconds are UTC whatever kind the stored value carries, so a time-zone or
    // daylight-saving change never moves a day boundary.
    const std::int64_t seconds = to.ToUnixSeconds() - from.ToUnixSeconds();
    // 47 hours are 169200 s and give 1; -25 hours give -1, but -1 hour gives 0, so a small step
    // back looks like the same day.
    return seconds / (24 * 3600);  // truncates towards zero, so a clock set back gives <= 0
}

// The next CountSession then gets session 1, skips the first-run branch and, within 24 hours,
// finds 0 days against a stored 0, so neither day branch runs.
void SDKLogsPrefs::MarkLaunchedEarlierToday() {
    session_id = 0;
    first_run = false;
    first_open_time = engine::GuardedClock::UtcNow();
    day_from_install = 0;
    engage_day = 0;
    daily_tickets_owed = false;
}
