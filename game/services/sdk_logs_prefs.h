#pragma once
// SDKLogsPrefs: the session values the service start-up keeps in the preference store.
// Day counts are whole 24-hour periods between two UTC instants of the guarded clock
// (the first session and now), never local calendar days.
#include <cstdint>
#include <string>

#include "engine/core/datetime.h"
#include "game/persistence/static_property.h"

class SDKLogsPrefs {
public:
    static constexpr const char* kSessionId = "session_id";
    static constexpr const char* kFirstRun = "first_run";
    static constexpr const char* kFirstOpenTime = "first_open_time";
    static constexpr const char* kDayFromInstall = "day_from_install";
    static constexpr const char* kEngageDay = "engage_day";
    static constexpr const char* kDailyTicketsOwed = "daily_tickets_owed";
    static constexpr const char* kFromCampaignSource = "from_campaign_source";
    static constexpr const char* kFromNetworkSource = "from_network_source";
    static constexpr const char* kDefaultSource = "Default";

private:
    static int GetSessionId();
    static void SetSessionId(const int& v);
    static bool GetFirstRun();
    static void SetFirstRun(const bool& v);
    static engine::DateTime GetFirstOpenTime();
    static void SetFirstOpenTime(const engine::DateTime& v);
    static int GetDayFromInstall();
    static void SetDayFromInstall(const int& v);
    static int GetEngageDay();
    static void SetEngageDay(const int& v);
    static bool GetDailyTicketsOwed();
    static void SetDailyTicketsOwed(const bool& v);
    static std::string GetCampaignSource();
    static void SetCampaignSource(const std::string& v);
    static std::string GetNetworkSource();
    static void SetNetworkSource(const std::string& v);
    static bool GetFirstSession();
    static void RefuseWrite(const bool&) {}

public:
    // The current session's number; -1 before the first one, which is 0.
    static constexpr Talvane::StaticProperty<int, &GetSessionId, &SetSessionId> session_id{};
    // True until the first session's bookkeeping has run (written when first read).
    static constexpr Talvane::StaticProperty<bool, &GetFirstRun, &SetFirstRun> first_run{};
    // The moment of the first session (UTC); a day before now while none is stored.
    static constexpr Talvane::StaticProperty<engine::DateTime, &GetFirstOpenTime, &SetFirstOpenTime> first_open_time{};
    // Whole days from the first session to the last one counted; -1 before any. It falls
    // back only with a clock set right after running days ahead.
    static constexpr Talvane::StaticProperty<int, &GetDayFromInstall, &SetDayFromInstall> day_from_install{};
    // Distinct day counts the game was opened on, minus one; -1 before any.
    static constexpr Talvane::StaticProperty<int, &GetEngageDay, &SetEngageDay> engage_day{};
    // A new day's tickets counted but not yet paid. Set with the day count and cleared with
    // the payment, each in one frame's commit, so a launch stopped between the two pays
    // them at the next gameplay scene instead of never.
    static constexpr Talvane::StaticProperty<bool, &GetDailyTicketsOwed, &SetDailyTicketsOwed> daily_tickets_owed{};
    static constexpr Talvane::StaticProperty<std::string, &GetCampaignSource, &SetCampaignSource> from_campaign_source{};
    static constexpr Talvane::StaticProperty<std::string, &GetNetworkSource, &SetNetworkSource> from_network_source{};
    // True while the current session is the first (session 0); read-only.
    static constexpr Talvane::StaticProperty<bool, &GetFirstSession, &RefuseWrite> firstSession{};

    // Whole days (truncated) from `from` to `to`, both taken as instants; negative when
    // `to` lies before `from` (a clock set back).
    static std::int64_t WholeDaysBetween(const engine::DateTime& from, const engine::DateTime& to);

    // Records a first session earlier today, so the next start-up counts a later session
    // on the same day: no first-launch or new-day handling. For measuring and tests only.
    static void MarkLaunchedEarlierToday();
};
