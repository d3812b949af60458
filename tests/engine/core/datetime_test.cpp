/*
 * Checks DateTime, a count of 100 ns ticks since the start of year 1 plus a kind (Utc, Local or
 * Unspecified), against tables of known values. The cases follow a value from its calendar fields
 * to ticks and back, then through arithmetic, comparison, time zone conversion, HTTP date text and
 * the packed 64-bit form. Out-of-range arithmetic and tick counts are clamped, while Create,
 * ParseHttpDate and FromBinary return an empty optional instead. Zone results depend on the
 * process-wide TZ variable, so tests that set it use the DateTimeZone fixture, which restores it.
 * Such a test must choose its zone before it makes a conversion.
 */
#include "engine/core/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "engine/log/log.h"

namespace engine {
namespace {

// Builds a date that the test expects to be valid. A fatal ASSERT can't be used in a function that
// returns a value, so a bad date is reported by EXPECT and the default value, the start of year 1,
// lets the test go on.
DateTime Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
              DateTimeKind kind = DateTimeKind::Unspecified) {
    std::optional<DateTime> v = DateTime::Create(y, mo, d, h, mi, s, ms, kind);
    EXPECT_TRUE(v.has_value()) << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s;
    return v.value_or(DateTime{});
}

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Make(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}
// The fields are taken as wall-clock time and only labelled Local. No zone is applied here, so the
// ticks equal those of Utc() with the same fields.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return Make(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

// Expected values come from Python's proleptic Gregorian datetime and .NET's published constants.
struct KnownDate {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    // Whole seconds rounded down, not towards zero: half a second before 1970 is -1.
    std::int64_t unixSeconds;
    DayOfWeek weekday;
    int dayOfYear;
};

// The rows can be checked against each other. 2001-09-09 is 10^16 ticks after the 1970 row, and at
// 10^7 ticks a second that is its 1000000000 Unix seconds. Day 60 is 29 February in 1600 and 2000
// but 1 March in 1900, which is not a leap year. The first and last rows sit at the two ends of
// the year range.
const KnownDate kKnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, -62135596800, DayOfWeek::Monday, 1},
    {1, 12, 31, 23, 59, 59, 999, 315359999990000, -62104060801, DayOfWeek::Monday, 365},
    {1600, 2, 29, 6, 0, 0, 0, 504646200000000000, -11670976800, DayOfWeek::Tuesday, 60},
    {1900, 3, 1, 0, 0, 0, 0, 599317056000000000, -2203891200, DayOfWeek::Thursday, 60},
    {1969, 12, 31, 23, 59, 59, 500, 621355967995000000, -1, DayOfWeek::Wednesday, 365},
    {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, 0, DayOfWeek::Thursday, 1},
    {2000, 2, 29, 12, 34, 56, 789, 630874244967890000, 951827696, DayOfWeek::Tuesday, 60},
    {2001, 9, 9, 1, 46, 40, 0, 631355968000000000, 1000000000, DayOfWeek::Sunday, 252},
    {2024, 12, 31, 23, 59, 59, 0, 638712863990000000, 1735689599, DayOfWeek::Tuesday, 366},
    {2026, 12, 23, 7, 54, 0, 0, 639336092400000000, 1798012440, DayOfWeek::Wednesday, 357},
    {2038, 1, 19, 3, 14, 7, 0, 642830804470000000, 2147483647, DayOfWeek::Tuesday, 19},
    {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, 253402300799, DayOfWeek::Friday, 365},
};

TEST(DateTime, KnownDatesMatchTicksUnixSecondsAndFields) {
    for (const KnownDate& k : kKnownDates) {
        SCOPED_TRACE(testing::Message() << k.year << "-" << k.month << "-" << k.day);
        const DateTime d = Make(k.year, k.month, k.day, k.hour, k.minute, k.second, k.millisecond, DateTimeKind::Utc);
        EXPECT_EQ(d.ticks, k.ticks);
        EXPECT_EQ(d.kind, DateTimeKind::Utc);
        EXPECT_EQ(d.ToUnixSeconds(), k.unixSeconds);

        const DateTime fromUnix = DateTime::FromUnixSeconds(k.unixSeconds);
        // Unix seconds carry no fraction, so the row's milliseconds are taken off. For the 1969
        // row this gives the tick count exactly one second before 1970.
        EXPECT_EQ(fromUnix.ticks, k.ticks - k.millisecond * kTicksPerMillisecond);
        EXPECT_EQ(fromUnix.kind, DateTimeKind::Utc);

        // Built straight from the table's ticks and not from `d`, so the getters are tested
        // without relying on Create.
        const DateTime back{k.ticks, DateTimeKind::Utc};
        EXPECT_EQ(back.Year(), k.year);
        EXPECT_EQ(back.Month(), k.month);
        EXPECT_EQ(back.Day(), k.day);
        EXPECT_EQ(back.Hour(), k.hour);
        EXPECT_EQ(back.Minute(), k.minute);
        EXPECT_EQ(back.Second(), k.second);
        EXPECT_EQ(back.Millisecond(), k.millisecond);
        EXPECT_EQ(back.DayOfWeek(), k.weekday);
        EXPECT_EQ(back.DayOfYear(), k.dayOfYear);

        const DateTime midnight = back.Date();
        EXPECT_EQ(midnight.kind, DateTimeKind::Utc);
        EXPECT_EQ(midnight.ToString(), StrFormat("%04d-%02d-%02d 00:00:00", k.year, k.month, k.day));
        // Date() and TimeOfDay() must split the value with nothing lost between them.
        EXPECT_EQ((back - midnight).ticks, back.TimeOfDay().ticks);
        EXPECT_EQ(back.ToString(), StrFormat("%04d-%02d-%02d %02d:%02d:%02d", k.year, k.month, k.day, k.hour,
                                             k.minute, k.second));
    }
}

TEST(DateTime, MinAndMaxValue) {
    EXPECT_EQ(DateTime::MinValue().ticks, 0);
    // This is the last tick of year 9999, 9999 ticks after the last row of the table above. The
    // getters cut fractions off, so it still shows 23:59:59 and 999 ms and doesn't round up into
    // year 10000.
    EXPECT_EQ(DateTime::MaxValue().ticks, 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime::MaxValue().Millisecond(), 999);
    EXPECT_EQ(DateTime{}.ticks, DateTime::MinValue().ticks);
    EXPECT_EQ(DateTime{}.kind, DateTimeKind::Unspecified);
}

TEST(DateTime, LeapYears) {
    struct Case {
        int year;
        bool leap;
    };
    // 100, 1900 and 2100 divide by 100 but not by 400 and so are common years, while 1600 and 2000
    // divide by 400 and are leap years. 9996 is the last leap year in range.
    for (const Case& c : {Case{1, false}, Case{4, true}, Case{100, false}, Case{1600, true}, Case{1900, false},
                          Case{2000, true}, Case{2023, false}, Case{2024, true}, Case{2100, false}, Case{9996, true}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap);
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28);
        EXPECT_EQ(DateTime::Create(c.year, 2, 29).has_value(), c.leap);
        const DateTime lastDay = Make(c.year, 12, 31);
        EXPECT_EQ(lastDay.DayOfYear(), c.leap ? 366 : 365);
        // Day 60 is 29 February only in a leap year.
        const DateTime day60 = Make(c.year, 1, 1).AddDays(59);
        // Month and day are folded into one number, so 229 is 29 February and 301 is 1 March.
        // January takes 31 of the 60 days, and the 29th day of February exists only in a leap
        // year.
        EXPECT_EQ(day60.Month() * 100 + day60.Day(), c.leap ? 229 : 301);
    }
}

TEST(DateTime, CreateRejectsOutOfRangeFields) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row has one field out of range and the rest valid, so no other field can cause the
    // refusal. 31 April and 29 February 2023 need the day checked against its month and year, and
    // second 60 is refused, so leap seconds can't be expressed.
    const Case cases[] = {
        {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {-1, 1, 1, 0, 0, 0, 0},   {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, -1, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0},
        {2024, 1, 1, 0, 0, 60, 0},  {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DateTime::Create(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value())
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
    }
    // An enum class can hold a number that none of its names stand for, so the kind is checked as
    // well.
    EXPECT_FALSE(DateTime::Create(2024, 1, 1, 0, 0, 0, 0, static_cast<DateTimeKind>(7)).has_value());
    // A month that doesn't exist has zero days.
    EXPECT_EQ(DateTime::DaysInMonth(2024, 13), 0);
}

TEST(DateTime, ArithmeticKeepsKindAndRoundsToMilliseconds) {
    // Thirty seconds before a new year, so that a small step carries through every field. The kind
    // is Local so the checks below can tell a kept kind from the default one.
    const DateTime start = Make(2024, 12, 31, 23, 59, 30, 0, DateTimeKind::Local);
    struct Case {
        const char* what;
        DateTime result;
        std::int64_t expectedDeltaTicks;
    };
    // Fractional amounts are rounded to whole milliseconds, with halves going away from zero: 2.5
    // ms becomes 3, 0.0004 s becomes 0, and 0.0005 s becomes 1 ms in either direction. AddTicks is
    // exact, so its 7 ticks stay 7.
    const Case cases[] = {
        {"AddTicks(7)", start.AddTicks(7), 7},
        {"AddMilliseconds(2.5)", start.AddMilliseconds(2.5), 3 * kTicksPerMillisecond},
        {"AddSeconds(1.5)", start.AddSeconds(1.5), 15'000'000},
        {"AddSeconds(0.0004)", start.AddSeconds(0.0004), 0},
        {"AddSeconds(0.0005)", start.AddSeconds(0.0005), kTicksPerMillisecond},
        {"AddSeconds(-0.0005)", start.AddSeconds(-0.0005), -kTicksPerMillisecond},
        {"AddMinutes(-1)", start.AddMinutes(-1), -kTicksPerMinute},
        {"AddHours(25)", start.AddHours(25), 25 * kTicksPerHour},
        {"AddDays(-366)", start.AddDays(-366), -366 * kTicksPerDay},
        {"AddDays(0.5)", start.AddDays(0.5), kTicksPerDay / 2},
        {"Add(FromSeconds(90))", start.Add(TimeSpan::FromSeconds(90)), 90 * kTicksPerSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The difference in ticks is compared, so each row states just the amount added and not a
        // full date.
        EXPECT_EQ(c.result.ticks - start.ticks, c.expectedDeltaTicks);
        EXPECT_EQ(c.result.kind, DateTimeKind::Local);
    }
    EXPECT_EQ(start.AddSeconds(30).ToString(), "2025-01-01 00:00:00");
    EXPECT_EQ(start.AddDays(-366).ToString(), "2023-12-31 23:59:30");  // 2024 is a leap year
}

TEST(DateTime, ArithmeticPastTheEndsClampsWithOneError) {
    const DateTime mid = Utc(2026, 12, 23);
    struct Case {
        const char* what;
        // A function and not a finished result: the addition has to run inside the loop, while
        // that row's LogCapture is listening. The lambdas capture nothing, which lets them convert
        // to a plain function pointer.
        DateTime (*apply)(const DateTime&);
        DateTime from;
        std::int64_t expectedTicks;
    };
    // The int64 rows would overflow if the amount were simply added to the ticks, and 1e300 days
    // doesn't fit an integer at all. Infinity clamps like a very large amount. NaN has no
    // direction, so the value stays as it was, but the error is still logged.
    const Case cases[] = {
        {"MaxValue+1s", [](const DateTime& d) { return d.AddSeconds(1); }, DateTime::MaxValue(), DateTime::kMaxTicks},
        {"MinValue-1d", [](const DateTime& d) { return d.AddDays(-1); }, DateTime::MinValue(), 0},
        {"+int64 max ticks", [](const DateTime& d) { return d.AddTicks(std::numeric_limits<std::int64_t>::max()); },
         mid, DateTime::kMaxTicks},
        {"-int64 min ticks", [](const DateTime& d) { return d.AddTicks(std::numeric_limits<std::int64_t>::min()); },
         mid, 0},
        {"+1e300 days", [](const DateTime& d) { return d.AddDays(1e300); }, mid, DateTime::kMaxTicks},
        {"-inf seconds", [](const DateTime& d) { return d.AddSeconds(-INFINITY); }, mid, 0},
        {"nan seconds", [](const DateTime& d) { return d.AddSeconds(NAN); }, mid, mid.ticks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const DateTime r = c.apply(c.from);
        EXPECT_EQ(r.ticks, c.expectedTicks);
        EXPECT_EQ(r.kind, c.from.kind);
        // Together the two checks demand exactly one entry in the log, an error that names the Add
        // call.
        EXPECT_EQ(log.Count(LogLevel::Error, "DateTime: Add"), 1u);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

TEST(DateTime, BadStoredTicksAreClampedNotTrusted) {
    LogCapture log;
    // Brace initialisation fills the fields directly and checks nothing, as happens when ticks
    // come from stored data. Only IsValid shows that such a value is out of range.
    const DateTime negative{-5, DateTimeKind::Utc};
    const DateTime huge{std::numeric_limits<std::int64_t>::max(), DateTimeKind::Utc};
    EXPECT_FALSE(negative.IsValid());
    EXPECT_FALSE(huge.IsValid());
    EXPECT_EQ(negative.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(huge.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(huge.DayOfWeek(), DayOfWeek::Friday);
    // Subtraction clamps both sides first, so this is the full range from 0 to kMaxTicks. The raw
    // subtraction, int64 max minus -5, would overflow.
    EXPECT_EQ((huge - negative).ticks, DateTime::kMaxTicks);
    // Reading a bad value is silent, while the factory calls below log an error each time they
    // clamp.
    EXPECT_EQ(log.entries().size(), 0u);

    EXPECT_EQ(DateTime::FromTicks(-1).ticks, 0);
    EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks + 1).ticks, DateTime::kMaxTicks);
    // One second past the last row of the known dates, whose Unix time is 253402300799. The next
    // line is one second before the first row.
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300800).ticks, DateTime::kMaxTicks);
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596801).ticks, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);

    EXPECT_EQ(DateTime::FromTicks(42, DateTimeKind::Local).ticks, 42);
    // Still 4: a value in range logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(DateTime, ComparesTicksOnlyAndSubtracts) {
    // The same wall-clock fields under two kinds give the same ticks. They are different instants
    // in most zones, but comparing looks at the ticks alone and converts nothing.
    const DateTime utc = Utc(2026, 12, 23, 7, 54);
    const DateTime local = Local(2026, 12, 23, 7, 54);
    EXPECT_TRUE(utc == local);  // like .NET: kind is not part of equality
    EXPECT_FALSE(utc != local);
    EXPECT_FALSE(utc < local);

    const DateTime later = utc.AddSeconds(90.5);
    EXPECT_TRUE(utc < later);
    EXPECT_TRUE(later > local);
    EXPECT_TRUE(utc <= local);
    EXPECT_TRUE(later >= utc);
    EXPECT_DOUBLE_EQ((later - utc).TotalSeconds(), 90.5);
    EXPECT_DOUBLE_EQ((utc - later).TotalMilliseconds(), -90500.0);
    // From noon on 23 December to midnight on 2 January is nine and a half days, or 228 hours,
    // counted across the year's end.
    EXPECT_DOUBLE_EQ((Utc(2027, 1, 2) - Utc(2026, 12, 23, 12)).TotalDays(), 9.5);
    EXPECT_DOUBLE_EQ((Utc(2027, 1, 2) - Utc(2026, 12, 23, 12)).TotalHours(), 228.0);
    EXPECT_TRUE(TimeSpan::FromSeconds(1) < TimeSpan::FromDays(1));
}

// Each case sets TZ; the fixture puts the process's zone back afterwards.
class DateTimeZone : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        hadTz_ = tz != nullptr;
        // Copied into a string because a later setenv may invalidate the pointer that getenv
        // returned. The flag keeps a TZ that was unset apart from one that was empty.
        if (hadTz_) savedTz_ = tz;
    }
    void TearDown() override {
        if (hadTz_) {
            setenv("TZ", savedTz_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Restoring the variable isn't enough by itself: tzset makes the C library read it again,
        // so that later tests don't run with the last case's zone.
        tzset();
    }
    // Changes the zone for the whole process, so values converted before and after a call may use
    // different rules.
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    static bool HaveZoneFile(const char* name) {
        struct stat st {};
        // Named zones need the system's zone files, which may not be installed. Tests ask here
        // first and skip themselves if a file is missing.
        return stat((std::string("/usr/share/zoneinfo/") + name).c_str(), &st) == 0;
    }

private:
    bool hadTz_ = false;
    std::string savedTz_;
};

// `utc` is the instant and `local` the wall-clock text expected for it in zone `tz`.
struct ZoneCase {
    const char* tz;
    DateTime utc;
    const char* local;
};

// Converts each instant to local time and back. It leaves TZ changed, so call it only from
// DateTimeZone tests, whose TearDown puts it back. Instants in the first pass of a repeated autumn
// hour can't be used here, because their local time reads back as the second pass, an hour later.
void CheckZoneCases(const ZoneCase* begin, const ZoneCase* end) {
    for (const ZoneCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(testing::Message() << c->tz << " " << c->utc.ToString());
        setenv("TZ", c->tz, 1);
        tzset();
        const DateTime local = c->utc.ToLocalTime();
        EXPECT_EQ(local.kind, DateTimeKind::Local);
        EXPECT_EQ(local.ToString(), c->local);
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.kind, DateTimeKind::Utc);
        EXPECT_EQ(back.ticks, c->utc.ticks);
        // ToUnixSeconds converts a Local value to UTC itself, so both kinds must give the same
        // number.
        EXPECT_EQ(local.ToUnixSeconds(), c->utc.ToUnixSeconds());
    }
}

TEST_F(DateTimeZone, ConvertsUnderPosixZones) {
    // POSIX rule strings need no zone files: US Eastern with its 2007 rules.
    const char* eastern = "EST5EDT,M3.2.0,M11.1.0";
    // POSIX offsets count westwards, so CST-8 is eight hours ahead of UTC. The eastern rule starts
    // summer time on the second Sunday of March and ends it on the first Sunday of November, which
    // in 2026 are 8 March and 1 November. The March rows are one second apart in UTC, yet the
    // local clock jumps from 01:59:59 to 03:00:00.
    const ZoneCase cases[] = {
        {"UTC0", Utc(2026, 7, 1, 12), "2026-07-01 12:00:00"},
        {"CST-8", Utc(2026, 12, 23, 7, 54), "2026-12-23 15:54:00"},
        {"CST-8", Utc(2026, 12, 31, 20, 30), "2027-01-01 04:30:00"},
        {"CST-8", Utc(1, 1, 1, 0, 0), "0001-01-01 08:00:00"},
        {eastern, Utc(2026, 1, 15, 12), "2026-01-15 07:00:00"},
        {eastern, Utc(2026, 7, 1, 12), "2026-07-01 08:00:00"},
        {eastern, Utc(2026, 3, 8, 6, 59, 59), "2026-03-08 01:59:59"},
        {eastern, Utc(2026, 3, 8, 7), "2026-03-08 03:00:00"},
        {eastern, Utc(2026, 11, 1, 4, 59, 59), "2026-11-01 00:59:59"},
        {eastern, Utc(2026, 11, 1, 7), "2026-11-01 02:00:00"},
    };
    CheckZoneCases(std::begin(cases), std::end(cases));
}

TEST_F(DateTimeZone, ConvertsUnderNamedZones) {
    // Unlike a single POSIX rule, zone files hold the rules of each period. That is what the 2006
    // and 2007 rows need: the same day and hour in March gives 07:00 in one year and 08:00 in the
    // next.
    if (!HaveZoneFile("America/New_York") || !HaveZoneFile("Asia/Shanghai")) GTEST_SKIP() << "no tzdata";
    const ZoneCase cases[] = {
        {"Asia/Shanghai", Utc(2026, 12, 23, 7, 54), "2026-12-23 15:54:00"},
        {"Asia/Shanghai", Utc(2026, 7, 1, 20), "2026-07-02 04:00:00"},
        {"America/New_York", Utc(2026, 1, 15, 12), "2026-01-15 07:00:00"},
        {"America/New_York", Utc(2026, 7, 1, 12), "2026-07-01 08:00:00"},
        // Before 2007 US summer time started in April.
        {"America/New_York", Utc(2006, 3, 20, 12), "2006-03-20 07:00:00"},
        {"America/New_York", Utc(2007, 3, 20, 12), "2007-03-20 08:00:00"},
    };
    CheckZoneCases(std::begin(cases), std::end(cases));
}

TEST_F(DateTimeZone, RepeatedAndSkippedLocalHoursUseStandardTime) {
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    struct Case {
        DateTime local;
        const char* utc;
    };
    // Standard time here is UTC-5, so 01:30 becomes 06:30 and the missing 02:30 becomes 07:30. The
    // last two rows stand on either side of the gap and are only one second apart in UTC.
    const Case cases[] = {
        {Local(2026, 11, 1, 1, 30), "2026-11-01 06:30:00"},  // 01:30 happens twice; EST is the second
        {Local(2026, 3, 8, 2, 30), "2026-03-08 07:30:00"},   // 02:30 never happens; read as EST
        {Local(2026, 3, 8, 1, 59, 59), "2026-03-08 06:59:59"},
        {Local(2026, 3, 8, 3, 0, 0), "2026-03-08 07:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.local.ToString());
        EXPECT_EQ(c.local.ToUniversalTime().ToString(), c.utc);
    }
    // Both instants show the same wall clock, which reads back as the later one.
    EXPECT_EQ(Utc(2026, 11, 1, 5, 30).ToLocalTime().ToString(), "2026-11-01 01:30:00");
    EXPECT_EQ(Utc(2026, 11, 1, 6, 30).ToLocalTime().ToString(), "2026-11-01 01:30:00");
}

TEST_F(DateTimeZone, KindDecidesWhatConversionDoes) {
    UseZone("CST-8");
    // An Unspecified value takes its meaning from the call. ToLocalTime treats noon as UTC and
    // gives 20:00, while ToUniversalTime treats it as local and gives 04:00. Converting a value
    // that already has the target kind changes nothing.
    const DateTime wall = Make(2026, 12, 23, 12, 0, 0, 0, DateTimeKind::Unspecified);
    struct Case {
        const char* what;
        DateTime result;
        DateTimeKind kind;
        const char* text;
    };
    const Case cases[] = {
        {"Utc.ToUniversalTime", Utc(2026, 12, 23, 12).ToUniversalTime(), DateTimeKind::Utc, "2026-12-23 12:00:00"},
        {"Local.ToLocalTime", Local(2026, 12, 23, 12).ToLocalTime(), DateTimeKind::Local, "2026-12-23 12:00:00"},
        {"Unspecified.ToLocalTime reads UTC", wall.ToLocalTime(), DateTimeKind::Local, "2026-12-23 20:00:00"},
        {"Unspecified.ToUniversalTime reads local", wall.ToUniversalTime(), DateTimeKind::Utc, "2026-12-23 04:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.kind, c.kind);
        EXPECT_EQ(c.result.ToString(), c.text);
    }
    // Unix seconds: Local converts, Unspecified is read as UTC.
    EXPECT_EQ(Local(1970, 1, 1, 8).ToUnixSeconds(), 0);
    // The same fields as the Local value above, but with no zone applied, so the eight hours
    // remain in the result.
    EXPECT_EQ(Make(1970, 1, 1, 8).ToUnixSeconds(), 8 * 3600);
    // Near the ends the result is clamped rather than wrapped.
    EXPECT_EQ(DateTime::MaxValue().ToLocalTime().ticks, DateTime::kMaxTicks);
    // Midnight of the first day at UTC+8 would be eight hours before year 1 in UTC, so it stops at
    // tick 0.
    EXPECT_EQ((DateTime{0, DateTimeKind::Local}.ToUniversalTime().ticks), 0);
}

TEST_F(DateTimeZone, NowIsUtcNowInTheCurrentZone) {
    UseZone("CST-8");
    // Not time(): glibc serves it from a coarse clock that can lag a second behind.
    timespec before{}, after{};
    // The two clock readings enclose the UtcNow calls, and Now() in turn sits between two UtcNow
    // calls. The order of these lines is what makes the comparisons below hold however slowly the
    // test runs.
    clock_gettime(CLOCK_REALTIME, &before);
    const DateTime utc1 = DateTime::UtcNow();
    const DateTime now = DateTime::Now();
    const DateTime utc2 = DateTime::UtcNow();
    clock_gettime(CLOCK_REALTIME, &after);

    EXPECT_EQ(utc1.kind, DateTimeKind::Utc);
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    EXPECT_GE(utc1.ToUnixSeconds(), static_cast<std::int64_t>(before.tv_sec));
    EXPECT_LE(utc1.ToUnixSeconds(), static_cast<std::int64_t>(after.tv_sec));
    // Taking off the zone's eight hours gives ticks on the UTC scale. The kind is still Local,
    // which doesn't matter because only ticks are compared.
    const DateTime nowAsUtc = now.AddHours(-8);
    EXPECT_LE(utc1.ticks, nowAsUtc.ticks);
    EXPECT_LE(nowAsUtc.ticks, utc2.ticks);
}

TEST(DateTime, ParsesHttpDates) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The weekday must agree with the date, so each row carries the right one. The rows for year 1
    // and year 9999 show that the whole range can be parsed.
    const Case cases[] = {
        {"Wed, 23 Dec 2026 07:54:00 GMT", Utc(2026, 12, 23, 7, 54)},
        {"Sun, 06 Nov 1994 08:49:37 GMT", Utc(1994, 11, 6, 8, 49, 37)},
        {"Thu, 01 Jan 1970 00:00:00 GMT", Utc(1970, 1, 1)},
        {"Mon, 29 Feb 2016 23:59:59 GMT", Utc(2016, 2, 29, 23, 59, 59)},
        {"Fri, 31 Dec 9999 23:59:59 GMT", Utc(9999, 12, 31, 23, 59, 59)},
        {"Mon, 01 Jan 0001 00:00:00 GMT", Utc(1, 1, 1)},
        {"wED, 23 dEC 2026 07:54:00 GMT", Utc(2026, 12, 23, 7, 54)},  // names match as the invariant culture does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = DateTime::ParseHttpDate(c.text);
        // ASSERT ends the test here on failure, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ticks, c.expected.ticks);
        EXPECT_EQ(parsed->kind, DateTimeKind::Utc);
    }
}

TEST(DateTime, RejectsMalformedHttpDates) {
    // The accepted form is exactly 29 characters with fixed positions, so a stray space, a
    // one-digit day or a two-digit year is enough to refuse it. GMT must be in capitals, although
    // day and month names may be in any case. The older HTTP date forms, with a full weekday name
    // or the year last, are refused too. The row with a zero byte states its length, because a
    // view made from the plain literal would stop at that byte.
    const std::string_view cases[] = {
        "",
        "Wed, 23 Dec 2026 07:54:00",
        "Wed, 23 Dec 2026 07:54:00 UTC",
        "Wed, 23 Dec 2026 07:54:00 gmt",
        "Wed, 23 Dec 2026 07:54:00 GMT ",
        " Wed, 23 Dec 2026 07:54:00 GMT",
        "Wed, 23 Dec 2026 07:54:00 GMT\r\n",
        "Wednesday, 23 Dec 2026 07:54:00 GMT",
        "Wed 23 Dec 2026 07:54:00 GMT",
        "Wed,  3 Dec 2026 07:54:00 GMT",
        "Wed, 3 Dec 2026 07:54:00 GMT",
        "Wed, 23-Dec-2026 07:54:00 GMT",
        "Wed, 23 Dec 2026 07.54.00 GMT",
        "Wed, 23 Dec 26 07:54:00 GMT",
        "Wed, +3 Dec 2026 07:54:00 GMT",
        "Wed, 23 Dec 2026 7:54:00  GMT",
        "Thu, 23 Dec 2026 07:54:00 GMT",  // 23 Dec 2026 is a Wednesday
        "Xyz, 23 Dec 2026 07:54:00 GMT",
        "Mit, 23 Dez 2026 07:54:00 GMT",
        "Wed, 23 Dez 2026 07:54:00 GMT",
        "Wed, 00 Dec 2026 07:54:00 GMT",
        "Fri, 32 Dec 2026 07:54:00 GMT",
        "Sun, 29 Feb 2026 07:54:00 GMT",
        "Wed, 23 Dec 2026 24:00:00 GMT",
        "Wed, 23 Dec 2026 07:60:00 GMT",
        "Wed, 23 Dec 2026 07:54:60 GMT",
        "Sat, 01 Jan 0000 00:00:00 GMT",
        "Sunday, 06-Nov-94 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994",
        std::string_view("Wed, 23 Dec 2026 07:54:00 GM\0", 29),
        "1798012440",
    };
    for (std::string_view text : cases) {
        EXPECT_FALSE(DateTime::ParseHttpDate(text).has_value()) << '"' << text << '"';
    }
}

// The packed form saved data keeps; expected numbers are what .NET's ToBinary gives.
TEST_F(DateTimeZone, PacksTicksAndKindLikeDotNet) {
    // Packing and unpacking a Local value both use the current zone, so it is fixed before the
    // table is built.
    UseZone("CST-8");
    struct Case {
        const char* what;
        DateTime value;
        std::int64_t packed;
    };
    // The low 62 bits hold the ticks and the top two the kind. UTC sets bit 62, so year 1 in UTC
    // is 2^62 alone, and the second row less 2^62 is the ticks of the first. The local row plus
    // 2^63 gives that same number, since 15:54 at UTC+8 is 07:54 in UTC. Unspecified sets neither
    // bit and packs as its plain ticks.
    const Case cases[] = {
        {"unspecified", Make(2026, 12, 23, 7, 54), 639336092400000000},
        {"utc", Utc(2026, 12, 23, 7, 54), 5251022110827387904},
        {"utc year 1", Utc(1, 1, 1), 4611686018427387904},
        // Local 15:54 at UTC+8 is packed as the UTC ticks of 07:54 with the top bit set.
        {"local", Local(2026, 12, 23, 15, 54), -8584035944454775808},
        {"max unspecified", DateTime::MaxValue(), DateTime::kMaxTicks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.ToBinary(), c.packed);
        const std::optional<DateTime> back = DateTime::FromBinary(c.packed);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks, c.value.ticks);
        EXPECT_EQ(back->kind, c.value.kind);
    }
}

TEST_F(DateTimeZone, PackedLocalTimeReadsAsTheSameInstantInTheNewZone) {
    UseZone("CST-8");
    const DateTime written = Local(2026, 12, 23, 15, 54, 30);
    // Must be packed before the zone changes, because the writer's offset is applied here and
    // isn't stored.
    const std::int64_t packed = written.ToBinary();

    UseZone("EST5EDT,M3.2.0,M11.1.0");
    const std::optional<DateTime> read = DateTime::FromBinary(packed);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->kind, DateTimeKind::Local);
    // 15:54:30 at UTC+8 is 07:54:30 in UTC, which is 02:54:30 at UTC-5. The wall clock differs but
    // the instant is the same.
    EXPECT_EQ(read->ToString(), "2026-12-23 02:54:30");
    EXPECT_EQ(read->ToUniversalTime().ticks, Utc(2026, 12, 23, 7, 54, 30).ticks);

    // Summer time in the reading zone applies to the instant read, not to the writer's.
    UseZone("CST-8");
    const std::int64_t july = Local(2026, 7, 1, 20).ToBinary();
    UseZone("EST5EDT,M3.2.0,M11.1.0");
    // 20:00 at UTC+8 is noon in UTC, and July in this zone is four hours behind. If unpacking
    // failed, the default value would print year 1 and fail the comparison without a crash.
    EXPECT_EQ(DateTime::FromBinary(july).value_or(DateTime{}).ToString(), "2026-07-01 08:00:00");
}

TEST_F(DateTimeZone, PackedLocalTimesNearTheRangeEndsRoundTrip) {
    UseZone("CST-8");
    // Year 1 at UTC+8 is before year 1 in UTC: packed into the top of the tick range.
    const DateTime first = Local(1, 1, 1, 3);
    // 03:00 less eight hours is a negative UTC tick count, yet the value must come back whole. The
    // fallback of one tick can't equal 03:00, so a refused value fails the check.
    EXPECT_EQ(DateTime::FromBinary(first.ToBinary()).value_or(DateTime{1, DateTimeKind::Utc}).ticks, first.ticks);
    UseZone("CST+8");
    // CST+8 is eight hours behind UTC, so 23:00 on the last day is 07:00 in year 10000 by UTC.
    // That is past kMaxTicks but still fits in the 62 tick bits.
    const DateTime last = Local(9999, 12, 31, 23);
    EXPECT_EQ(DateTime::FromBinary(last.ToBinary()).value_or(DateTime{}).ticks, last.ticks);
}

TEST(DateTime, FromBinaryRejectsTicksOutsideTheRange) {
    const std::int64_t tooFar = DateTime::kMaxTicks + 1;
    const std::int64_t utcBit = std::int64_t{1} << 62;
    // None of these has the top bit set, so none is Local and the allowance for local times near
    // the ends doesn't apply. The last has all 62 tick bits set and no kind bit.
    for (std::int64_t data : {tooFar, tooFar | utcBit, std::int64_t{0x3FFF'FFFF'FFFF'FFFF}}) {
        EXPECT_FALSE(DateTime::FromBinary(data).has_value()) << data;
    }
}

}  // namespace
}  // namespace engine
