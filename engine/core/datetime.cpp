/*
 * Implements dates as a count of 100 ns ticks from the start of year 1, with a kind that tells
 * UTC, local and unspecified times apart. Calendar fields are not stored: they are worked out from
 * the ticks through UnixDays and CivilFromDays, and Create goes the other way through
 * DaysFromCivil. The Add methods end in Shifted, which logs and clamps results outside years 1 to
 * 9999. Conversions to and from local time call tzset and then take offsets from the C library
 * through LocalAt, with OffsetForLocal settling readings around a clock change.
 */
#include "engine/core/datetime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/log/log.h"

namespace engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kUnixEpochSeconds = DateTime::kUnixEpochTicks / kTicksPerSecond;
// The range in which a Unix time still falls within years 1 to 9999. The lower end is negative
// because 1970 comes after year 1.
constexpr std::int64_t kMinUnixSeconds = -kUnixEpochSeconds;
constexpr std::int64_t kMaxUnixSeconds = DateTime::kMaxTicks / kTicksPerSecond - kUnixEpochSeconds;
// The Framework's limit for fractional Add calls, in milliseconds (10000 years).
constexpr double kMaxAddMilliseconds = 315'537'897'600'000.0;

// The ticks field can be filled directly with any number, so readers pass it through here before
// doing arithmetic on it.
std::int64_t ClampTicks(std::int64_t t) { return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t); }

// C++ division rounds toward zero, which would put the second before 1970 on day 0; rounding down
// puts it on day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Proleptic Gregorian days since 1970-01-01 and back (H. Hinnant's algorithms):
// exact for any year, which the time zone code needs at the range edges.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Months from March on repeat a pattern of 153 days in five months, so this finds the days
    // before a month without a table: 0 for March, 306 for January.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 the era is 4 and
    // doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Reverses DaysFromCivil. Day 0 becomes 719468, which is era 4 with doe 135080, year 369 of the
// era and day 306 of a year starting in March: 1970-01-01.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year even on the
    // last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the month counted from March back into 1 to 12; the year then goes up by one for
    // January and February.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2)), static_cast<int>(m),
            static_cast<int>(d)};
}

std::int64_t UnixDays(std::int64_t ticks) {
    return FloorDiv(ClampTicks(ticks) - DateTime::kUnixEpochTicks, kTicksPerDay);
}

struct LocalInfo {
    std::int64_t offsetSeconds = 0;
    bool dst = false;
};

// What the C library says about local time at a UTC instant. Instants that
// time_t cannot hold use the nearest one it can.
LocalInfo LocalAt(std::int64_t unixSeconds) {
    using Limits = std::numeric_limits<std::time_t>;
    if (unixSeconds < static_cast<std::int64_t>(Limits::min())) unixSeconds = static_cast<std::int64_t>(Limits::min());
    if (unixSeconds > static_cast<std::int64_t>(Limits::max())) unixSeconds = static_cast<std::int64_t>(Limits::max());
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm parts{};
    // If the C library cannot convert the instant, the offset is zero and local time equals UTC.
    if (localtime_r(&t, &parts) == nullptr) return {};
    // Derived from the fields rather than tm_gmtoff, which not every libc has.
    const std::int64_t asUtc = DaysFromCivil(std::int64_t{parts.tm_year} + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                                             static_cast<unsigned>(parts.tm_mday)) *
                                   kSecondsPerDay +
                               parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    // The local fields read as if they were UTC, minus the real instant, give the offset: 14:00
    // shown at 12:00 UTC is 7200 seconds. A negative tm_isdst means unknown and counts as standard
    // time.
    return {asUtc - static_cast<std::int64_t>(t), parts.tm_isdst > 0};
}

// The UTC offset that applies to a wall-clock reading. The zone's offsets a
// day either side are the only candidates; a reading both fit (DST ending)
// or neither fits (DST starting) takes the standard offset, as .NET does.
std::int64_t OffsetForLocal(std::int64_t localSeconds) {
    const LocalInfo before = LocalAt(localSeconds - kSecondsPerDay);
    const LocalInfo after = LocalAt(localSeconds + kSecondsPerDay);
    // No clock change nearby, so there is nothing to choose between.
    if (before.offsetSeconds == after.offsetSeconds) return before.offsetSeconds;
    // An offset fits if taking it off the reading leads to an instant at which the zone really
    // uses that offset.
    auto fits = [&](const LocalInfo& c) { return LocalAt(localSeconds - c.offsetSeconds).offsetSeconds == c.offsetSeconds; };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    // Take a zone at +1 with +2 in summer, changing at 01:00 UTC. In autumn 02:30 fits both
    // offsets (00:30 and 01:30 UTC), in spring it fits neither, and both cases take +1.
    const std::int64_t standard = before.dst ? after.offsetSeconds : before.offsetSeconds;
    if (beforeFits && afterFits) return standard;
    if (beforeFits) return before.offsetSeconds;
    if (afterFits) return after.offsetSeconds;
    return standard;
}

DateTime Shifted(const DateTime& from, std::int64_t delta, const char* what, double shown) {
    std::int64_t out = 0;
    const std::int64_t base = ClampTicks(from.ticks);
    // The overflow test comes first because a delta near the 64-bit limits would wrap and could
    // look like a valid date.
    if (__builtin_add_overflow(base, delta, &out) || out < 0 || out > DateTime::kMaxTicks) {
        Debug::LogError(StrFormat("DateTime: %s(%g) from %s leaves years 1..9999; clamped", what, shown,
                                  from.ToString().c_str()));
        // The sign of delta picks the end, since out may have wrapped and cannot tell the
        // direction.
        return DateTime{(delta < 0) ? 0 : DateTime::kMaxTicks, from.kind};
    }
    return DateTime{out, from.kind};
}

// Fractional amounts round to whole milliseconds first, like the .NET Framework.
DateTime ShiftedBy(const DateTime& from, double value, double msPerUnit, const char* what) {
    double ms = value * msPerUnit;
    // With the cast below, which cuts off the fraction, this rounds halves away from zero: 1.4
    // gives 1 and -1.5 gives -2.
    ms += ms >= 0 ? 0.5 : -0.5;
    // NaN has no direction to clamp in, so the date is returned unchanged. It is caught here
    // because casting NaN to an integer is undefined.
    if (std::isnan(ms)) {
        Debug::LogError(StrFormat("DateTime: %s(nan) from %s ignored", what, from.ToString().c_str()));
        return from;
    }
    if (!(ms > -kMaxAddMilliseconds && ms < kMaxAddMilliseconds)) {
        // Passing the 64-bit extremes makes Shifted leave the valid range for certain, so logging
        // and clamping happen in one place.
        return Shifted(from, ms < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max(),
                       what, value);
    }
    return Shifted(from, static_cast<std::int64_t>(ms) * kTicksPerMillisecond, what, value);
}

TimeSpan SpanFrom(double value, double msPerUnit, const char* what) {
    double ms = value * msPerUnit;
    ms += ms >= 0 ? 0.5 : -0.5;
    // The largest millisecond count that can still be multiplied into ticks without overflowing 64
    // bits.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / kTicksPerMillisecond);
    // Written as a negated range test so that NaN fails it too; NaN then gives a zero span rather
    // than an extreme one.
    if (!(ms > -kLimit && ms < kLimit)) {
        Debug::LogError(StrFormat("TimeSpan: %s(%g) is out of range; clamped", what, value));
        if (std::isnan(ms)) return TimeSpan{};
        return TimeSpan{ms < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max()};
    }
    return TimeSpan{static_cast<std::int64_t>(ms) * kTicksPerMillisecond};
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Index of the three-letter name (case-insensitive), or -1.
int FindName(std::string_view text, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        const char* n = names[i];
        // Expects at least three characters in text and lower-case names in the table, as only the
        // text is folded.
        if (AsciiLower(text[0]) == n[0] && AsciiLower(text[1]) == n[1] && AsciiLower(text[2]) == n[2]) return i;
    }
    return -1;
}

// The caller must ensure that text reaches at + count. When it returns false, out may hold the
// digits read so far.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return SpanFrom(seconds, 1000.0, "FromSeconds"); }
TimeSpan TimeSpan::FromDays(double days) { return SpanFrom(days, 86'400'000.0, "FromDays"); }

// Century years are leap only when divisible by 400: 2000 is, 1900 is not.
bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero marks an invalid year or month, and Create relies on it to reject both.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    return (month == 2 && IsLeapYear(year)) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond, DateTimeKind kind) {
    const int monthDays = DaysInMonth(year, month);
    if (monthDays == 0 || day < 1 || day > monthDays || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return std::nullopt;
    }
    // An enum can be cast from any number, so a kind outside the three known values is refused as
    // well.
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local) {
        return std::nullopt;
    }
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    const std::int64_t seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond, kind};
}

DateTime DateTime::FromTicks(std::int64_t t, DateTimeKind k) {
    if (t < 0 || t > kMaxTicks) {
        Debug::LogError(StrFormat("DateTime: ticks %lld are outside years 1..9999; clamped", static_cast<long long>(t)));
    }
    return DateTime{ClampTicks(t), k};
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // Checked before multiplying, because a large value times the ticks per second would overflow.
    if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) {
        Debug::LogError(
            StrFormat("DateTime: unix time %lld is outside years 1..9999; clamped", static_cast<long long>(seconds)));
        return DateTime{seconds < 0 ? 0 : kMaxTicks, DateTimeKind::Utc};
    }
    return DateTime{kUnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc};
}

std::int64_t DateTime::ToUnixSeconds() const {
    // An unspecified time is taken as UTC here, whereas ToUniversalTime treats it as local.
    const DateTime utc = kind == DateTimeKind::Local ? ToUniversalTime() : *this;
    // Clamped ticks are not negative, so dividing before subtracting the epoch rounds down for
    // dates before 1970 too.
    return ClampTicks(utc.ticks) / kTicksPerSecond - kUnixEpochSeconds;
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime{ClampTicks(kUnixEpochTicks + sinceEpoch.count()), DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// An unspecified time is read as UTC. An instant has exactly one local offset, so LocalAt is
// enough and no candidates need comparing.
DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    tzset();  // localtime_r need not re-read TZ by itself
    const std::int64_t t = ClampTicks(ticks);
    const LocalInfo info = LocalAt(FloorDiv(t - kUnixEpochTicks, kTicksPerSecond));
    // Clamped quietly at the ends, as .NET does.
    return DateTime{ClampTicks(t + info.offsetSeconds * kTicksPerSecond), DateTimeKind::Local};
}

// An unspecified time is read as local. The ticks are a wall-clock reading, so the offset has to
// be searched for with OffsetForLocal.
DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    tzset();
    const std::int64_t t = ClampTicks(ticks);
    const std::int64_t offset = OffsetForLocal(FloorDiv(t - kUnixEpochTicks, kTicksPerSecond));
    return DateTime{ClampTicks(t - offset * kTicksPerSecond), DateTimeKind::Utc};
}

namespace {
// In the packed form the low 62 bits hold the ticks and the top two the kind, with bit 63 marking
// local time. kTicksCeiling is 2^62, one past the largest value the tick bits can hold.
constexpr std::uint64_t kLocalMask = 0x8000'0000'0000'0000ull;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;
}  // namespace

std::int64_t DateTime::ToBinary() const {
    const std::int64_t t = ClampTicks(ticks);
    // Local times are stored as the UTC instant, so reading them back under another time zone
    // gives that zone's time for the same moment.
    if (kind == DateTimeKind::Local) {
        tzset();
        const std::int64_t offset = OffsetForLocal(FloorDiv(t - kUnixEpochTicks, kTicksPerSecond)) * kTicksPerSecond;
        std::int64_t stored = t - offset;
        // An instant before year 1 in UTC wraps into the top of the tick range, as .NET packs it.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalMask);
    }
    // Other kinds keep their ticks unshifted and put the kind number in the top two bits, where
    // FromBinary reads 1 as UTC.
    const std::uint64_t kindBits = static_cast<std::uint64_t>(kind) & 3u;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(t) | (kindBits << 62));
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
    const auto bits = static_cast<std::uint64_t>(data);
    auto t = static_cast<std::int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) == 0) {
        if (t > kMaxTicks) return std::nullopt;
        return DateTime{t, (bits >> 62) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
    }
    // Undoes the wrap made by ToBinary: an instant one hour before year 1 was stored as 2^62 minus
    // one hour and becomes negative again. One day of room is enough, as zone offsets are shorter
    // than that.
    if (t > kTicksCeiling - kTicksPerDay) t -= kTicksCeiling;
    tzset();
    // Only the lookup uses clamped ticks; t itself may still be negative until the offset is
    // added.
    const std::int64_t atSecond = FloorDiv(ClampTicks(t) - kUnixEpochTicks, kTicksPerSecond);
    t += LocalAt(atSecond).offsetSeconds * kTicksPerSecond;
    // Small times wrap to the same time of day, as .NET reads them.
    if (t < 0) t += kTicksPerDay;
    if (t < 0 || t > kMaxTicks) return std::nullopt;
    return DateTime{t, DateTimeKind::Local};
}

// Each of these three repeats the whole calendar conversion, so code needing year, month and day
// together does better with one CivilFromDays call, as in ToString.
int DateTime::Year() const { return CivilFromDays(UnixDays(ticks)).year; }
int DateTime::Month() const { return CivilFromDays(UnixDays(ticks)).month; }
int DateTime::Day() const { return CivilFromDays(UnixDays(ticks)).day; }
int DateTime::Hour() const { return static_cast<int>(ClampTicks(ticks) / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ClampTicks(ticks) / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ClampTicks(ticks) / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ClampTicks(ticks) / kTicksPerMillisecond % 1000); }

// Counts the days since 1 January of the same year, plus one, so 1 January is day 1.
int DateTime::DayOfYear() const {
    const std::int64_t days = UnixDays(ticks);
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

// Day 0 gives (0 + 1) % 7 = 1, Monday, which makes Sunday 0, the same order as kDayNames in
// ParseHttpDate.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ClampTicks(ticks) / kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    const std::int64_t t = ClampTicks(ticks);
    return DateTime{t - t % kTicksPerDay, kind};
}

TimeSpan DateTime::TimeOfDay() const { return TimeSpan{ClampTicks(ticks) % kTicksPerDay}; }

DateTime DateTime::AddTicks(std::int64_t delta) const {
    return Shifted(*this, delta, "AddTicks", static_cast<double>(delta));
}
DateTime DateTime::AddMilliseconds(double ms) const { return ShiftedBy(*this, ms, 1.0, "AddMilliseconds"); }
DateTime DateTime::AddSeconds(double seconds) const { return ShiftedBy(*this, seconds, 1000.0, "AddSeconds"); }
DateTime DateTime::AddMinutes(double minutes) const { return ShiftedBy(*this, minutes, 60'000.0, "AddMinutes"); }
DateTime DateTime::AddHours(double hours) const { return ShiftedBy(*this, hours, 3'600'000.0, "AddHours"); }
DateTime DateTime::AddDays(double days) const { return ShiftedBy(*this, days, 86'400'000.0, "AddDays"); }

// Kinds are not compared or converted, so subtracting a local time from a UTC one includes the
// zone offset in the result.
TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan{ClampTicks(a.ticks) - ClampTicks(b.ticks)}; }

// Leaves out the kind and the fraction of a second, so different values can print the same text.
std::string DateTime::ToString() const {
    const Civil c = CivilFromDays(UnixDays(ticks));
    return StrFormat("%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
    static const char* const kDayNames[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
    static const char* const kMonthNames[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    // "ddd, dd MMM yyyy HH:mm:ss GMT" has one fixed width.
    constexpr std::string_view kShape = "ddd, dd MMM yyyy HH:mm:ss GMT";
    // The exact length is checked first because the fixed positions below are read without further
    // bounds checks.
    if (text.size() != kShape.size()) return std::nullopt;
    // These are the positions of the separators and of GMT, which must match exactly; day and
    // month names may be in either case.
    for (std::size_t i : {3u, 4u, 7u, 11u, 16u, 19u, 22u, 25u, 26u, 27u, 28u}) {
        if (text[i] != kShape[i]) return std::nullopt;
    }
    const int weekday = FindName(text.substr(0, 3), kDayNames, 7);
    const int month = FindName(text.substr(8, 3), kMonthNames, 12);
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (weekday < 0 || month < 0 || !ReadDigits(text, 5, 2, day) || !ReadDigits(text, 12, 4, year) ||
        !ReadDigits(text, 17, 2, hour) || !ReadDigits(text, 20, 2, minute) || !ReadDigits(text, 23, 2, second)) {
        return std::nullopt;
    }
    std::optional<DateTime> result = Create(year, month + 1, day, hour, minute, second, 0, DateTimeKind::Utc);
    // The weekday must agree with the date: "Mon, 06 Nov 1994" is refused because that day was a
    // Sunday.
    if (!result || static_cast<int>(result->DayOfWeek()) != weekday) return std::nullopt;
    return result;
}

}  // namespace engine
