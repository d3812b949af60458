#pragma once
// Calendar time in .NET's layout (100-ns ticks since 0001-01-01 plus a kind),
// because saved data stores exactly these two fields.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

// A signed duration in ticks, for differences between two DateTimes.
struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromDays(double days);

    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

struct DateTime {
    // Both fields are public so saved data can pack and restore them as they are.
    // Ticks outside [MinValue, MaxValue] (bad saved data) are clamped by every
    // accessor rather than trusted.
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static constexpr DateTime MinValue() { return DateTime{0, DateTimeKind::Unspecified}; }
    static constexpr DateTime MaxValue() { return DateTime{kMaxTicks, DateTimeKind::Unspecified}; }

    // Empty when any field is out of range (year 1..9999, day within the month, ...).
    // No log: the caller knows where the numbers came from and says so.
    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0, int minute = 0,
                                          int second = 0, int millisecond = 0,
                                          DateTimeKind kind = DateTimeKind::Unspecified);
    // Out-of-range ticks are clamped with one error line.
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromUnixSeconds(std::int64_t seconds);  // kind Utc; clamped like FromTicks
    // Seconds since 1970-01-01 UTC, floored. A Local value is converted to UTC
    // first; Utc and Unspecified values are read as UTC.
    std::int64_t ToUnixSeconds() const;

    static DateTime UtcNow();
    static DateTime Now();  // the device's local time zone (TZ honoured)

    // Like .NET: ToLocalTime reads an Unspecified value as UTC, ToUniversalTime
    // reads it as local. An ambiguous local time (the repeated hour when DST
    // ends) and a skipped one (the hour DST starts) both use standard time.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);  // 0 when the month or year is out of range

    bool IsValid() const { return ticks >= 0 && ticks <= kMaxTicks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;  // 1..366
    engine::DayOfWeek DayOfWeek() const;
    DateTime Date() const;  // midnight of the same day, same kind
    TimeSpan TimeOfDay() const;

    // Results beyond MinValue/MaxValue are clamped with one error line.
    // Fractional seconds and days round to the nearest millisecond, as the
    // .NET Framework runtime does.
    DateTime AddTicks(std::int64_t delta) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.ticks); }

    // The packed 64-bit form saved data keeps (.NET's ToBinary): bits 0-61 the
    // ticks, bits 62-63 the kind. A Local value is packed as the UTC ticks of the
    // same instant, so it reads back in whatever zone the device is in then.
    std::int64_t ToBinary() const;
    // Empty when the ticks lie outside years 1..9999 (bad saved data); no log,
    // the caller names the source. A Local value comes back in the current zone.
    static std::optional<DateTime> FromBinary(std::int64_t data);

    // "2026-12-23 07:54:00", the same on every device.
    std::string ToString() const;

    // "Sun, 06 Nov 1994 08:49:37 GMT" exactly (RFC 1123 form, as an HTTP Date
    // header carries it). Names match case-insensitively like .NET's invariant
    // culture; the day name must be the real weekday of the date. Kind Utc.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

    // Ticks only, never the kind, like .NET.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks == b.ticks; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks <=> b.ticks; }
    friend TimeSpan operator-(DateTime a, DateTime b);
};

}  // namespace engine
