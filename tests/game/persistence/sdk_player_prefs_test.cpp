// The typed preference layer: boolean write-back, array and date-time
// encodings, and reads of stored values that do not parse.
#include "game/persistence/sdk_player_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"
#include "engine/log/log.h"
#include "engine/prefs/preferences.h"
#include "game/persistence/encrypted_types.h"
#include "tests/game/persistence/persistence_test_support.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using persistence_test::Dump;
using persistence_test::PersistenceTest;
using persistence_test::ZoneGuard;

// The seconds and the field after them are fixed at zero. Create gives an optional, so an
// impossible date quietly becomes a default DateTime instead of stopping the test; callers must
// pass real dates.
DateTime Make(int y, int mo, int d, int h, int mi, DateTimeKind kind) {
    return DateTime::Create(y, mo, d, h, mi, 0, 0, kind).value_or(DateTime{});
}

using SdkPrefsBooleans = PersistenceTest;

TEST_F(SdkPrefsBooleans, FirstReadWritesTheDefaultAndSettlesIt) {
    // Both defaults are tried because a read that ignored its default would still pass with one of
    // them. Separate keys keep the second pass a true first read.
    for (bool defaultValue : {true, false}) {
        SCOPED_TRACE(defaultValue);
        const std::string key = defaultValue ? "flag_on" : "flag_off";
        EXPECT_EQ(SDKPlayerPrefs::GetBoolean(key, defaultValue), defaultValue);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        // The fallback -7 is neither 0 nor 1, so a key that was never written cannot pass for a
        // written one.
        EXPECT_EQ(PlayerPrefs::GetInt(key, -7), defaultValue ? 1 : 0);
        // A later change of the default in code no longer matters.
        EXPECT_EQ(SDKPlayerPrefs::GetBoolean(key, !defaultValue), defaultValue);
    }
}

TEST_F(SdkPrefsBooleans, HandWrittenValuesReadTrueOnlyForOneAndAreNotRewritten) {
    struct Case {
        int stored;
        bool expected;
    };
    // 2, -1 and 5 tell "equals one" apart from "is not zero": a plain non-zero test would read
    // them as true.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}, Case{5, false}}) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt("hand", c.stored);
        // With true as the default, a false result can only come from the stored number.
        EXPECT_EQ(SDKPlayerPrefs::GetBoolean("hand", true), c.expected);
        // Reading must not normalise: a stored 5 reads as false and stays 5. Write-back belongs to
        // the absent key alone.
        EXPECT_EQ(PlayerPrefs::GetInt("hand", -7), c.stored);
    }
    // SetBoolean, unlike a read, does replace the number, and only with 1 or 0.
    SDKPlayerPrefs::SetBoolean("hand", true);
    EXPECT_EQ(PlayerPrefs::GetInt("hand", -7), 1);
    SDKPlayerPrefs::SetBoolean("hand", false);
    EXPECT_EQ(PlayerPrefs::GetInt("hand", -7), 0);
}

using SdkPrefsArrays = PersistenceTest;

TEST_F(SdkPrefsArrays, IntArraysRoundTripThroughTheirText) {
    // The smallest int is spelled as a subtraction because the literal 2147483648 does not fit an
    // int and the minus sign would be applied only afterwards.
    const std::vector<std::vector<int>> cases = {{3, 0, 12}, {}, {-2147483647 - 1, 2147483647}, {7}};
    for (const std::vector<int>& values : cases) {
        std::string expectedText;
        // The separator follows every element instead of standing between them, so {7} becomes
        // "7|" and the empty list becomes an empty text.
        for (int v : values) expectedText += std::to_string(v) + "|";
        SDKPlayerPrefs::SetIntArray("ints", values);
        // For the empty list the fallback "absent" matters: it separates a stored empty text from
        // a key that was not written.
        EXPECT_EQ(PlayerPrefs::GetString("ints", "absent"), expectedText);
        EXPECT_EQ(SDKPlayerPrefs::GetIntArray("ints"), values);
    }
    // The loop builds its expected text by rule; this spells one out by hand, so a mistake in that
    // rule would show.
    SDKPlayerPrefs::SetIntArray("literal", {3, 0, 12});
    EXPECT_EQ(PlayerPrefs::GetString("literal", ""), "3|0|12|");
    EXPECT_TRUE(SDKPlayerPrefs::GetIntArray("never written").empty());
}

TEST_F(SdkPrefsArrays, BoolArraysUseTrueFalseAndIgnoreLetterCase) {
    SDKPlayerPrefs::SetBoolArray("bools", {true, false, true});
    EXPECT_EQ(PlayerPrefs::GetString("bools", ""), "True|False|True|");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(SDKPlayerPrefs::GetBoolArray("bools"), (std::vector<bool>{true, false, true}));

    // An empty list overwrites the earlier three values with an empty text; it does not remove the
    // key.
    SDKPlayerPrefs::SetBoolArray("bools", {});
    EXPECT_EQ(PlayerPrefs::GetString("bools", "absent"), "");
    EXPECT_TRUE(SDKPlayerPrefs::GetBoolArray("bools").empty());

    // Besides mixed letter case, the last element has spaces around it, which the parser must also
    // accept.
    PlayerPrefs::SetString("hand", "true|FALSE| True |");
    EXPECT_EQ(SDKPlayerPrefs::GetBoolArray("hand"), (std::vector<bool>{true, false, true}));
}

TEST_F(SdkPrefsArrays, TextAfterTheLastSeparatorIsDropped) {
    // Only elements closed by a separator count, so the 3 is lost and {1, 2} remains.
    PlayerPrefs::SetString("ints", "1|2|3");
    EXPECT_EQ(SDKPlayerPrefs::GetIntArray("ints"), (std::vector<int>{1, 2}));
    PlayerPrefs::SetString("ints", "no separator at all");
    EXPECT_TRUE(SDKPlayerPrefs::GetIntArray("ints").empty());
}

TEST_F(SdkPrefsArrays, ListsOfAnyKindAreWrittenByTheirTextForm) {
    // The text keeps the sign of negative zero and uses the short form 0.1, not the longer digits
    // of the nearest float.
    SDKPlayerPrefs::SetIntArray("floats", std::vector<float>{1.5f, -0.0f, 0.1f});
    EXPECT_EQ(PlayerPrefs::GetString("floats", ""), "1.5|-0|0.1|");
    SDKPlayerPrefs::SetIntArray("words", std::vector<std::string>{"a", "bc"});
    EXPECT_EQ(PlayerPrefs::GetString("words", ""), "a|bc|");
    // Masked integers are written as their plain numbers, which is why GetIntArray can read the
    // list back.
    SDKPlayerPrefs::SetIntArray("masked", std::vector<EncryptedInt>{EncryptedInt(4), EncryptedInt(-9)});
    EXPECT_EQ(PlayerPrefs::GetString("masked", ""), "4|-9|");
    EXPECT_EQ(SDKPlayerPrefs::GetIntArray("masked"), (std::vector<int>{4, -9}));
    SDKPlayerPrefs::SetIntArray("flags", std::vector<bool>{true, false});
    EXPECT_EQ(PlayerPrefs::GetString("flags", ""), "True|False|");
}

using SdkPrefsDates = PersistenceTest;

TEST_F(SdkPrefsDates, AbsentKeyGivesTheDefaultAndWritesNothing) {
    const DateTime fallback = Make(2026, 1, 2, 3, 4, DateTimeKind::Utc);
    const DateTime read = SDKPlayerPrefs::GetDateTime("absent", fallback);
    // Ticks and kind are compared separately because equal ticks say nothing about the kind.
    EXPECT_EQ(read.ticks, fallback.ticks);
    EXPECT_EQ(read.kind, DateTimeKind::Utc);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(SdkPrefsDates, EveryKindRoundTripsInTheSameZone) {
    ZoneGuard zone;
    // In this POSIX zone text the sign counts hours west, so CST-8 lies eight hours ahead of UTC.
    // A fixed zone keeps the result independent of the machine's own.
    ZoneGuard::Use("CST-8");
    for (DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const DateTime written = Make(2026, 12, 23, 15, 54, kind);
        SDKPlayerPrefs::SetDateTime("when", written);
        const DateTime read = SDKPlayerPrefs::GetDateTime("when", DateTime{});
        EXPECT_EQ(read.ticks, written.ticks);
        EXPECT_EQ(read.kind, kind);
    }
}

TEST_F(SdkPrefsDates, LocalTimeReadAfterTheZoneChangedIsTheSameInstantShownInTheNewZone) {
    ZoneGuard zone;
    ZoneGuard::Use("CST-8");
    // 15:54 at eight hours ahead is 07:54 UTC, or 639336092400000000 ticks. Setting the top bit of
    // a signed 64-bit number subtracts 2^63: 639336092400000000 - 9223372036854775808 gives the
    // text expected below.
    SDKPlayerPrefs::SetDateTime("when", Make(2026, 12, 23, 15, 54, DateTimeKind::Local));
    // The packed form: UTC ticks of 07:54 with the local kind's top bit.
    EXPECT_EQ(PlayerPrefs::GetString("when", ""), "-8584035944454775808");

    // Daylight time runs here from March to November, so a December date uses the standard offset
    // of five hours behind UTC: 07:54 becomes 02:54.
    ZoneGuard::Use("EST5EDT,M3.2.0,M11.1.0");
    const DateTime read = SDKPlayerPrefs::GetDateTime("when", DateTime{});
    EXPECT_EQ(read.kind, DateTimeKind::Local);
    EXPECT_EQ(read.ToString(), "2026-12-23 02:54:00");
    EXPECT_EQ(read.ToUniversalTime().ticks, Make(2026, 12, 23, 7, 54, DateTimeKind::Utc).ticks);
}

// Whatever a stored value holds, a read that cannot use it logs one line naming
// the key, gives the default and leaves the value as it was.
using SdkPrefsCorrupt = PersistenceTest;

TEST_F(SdkPrefsCorrupt, UnparsableValuesLogOnceAndGiveTheDefault) {
    const DateTime fallback = Make(2020, 5, 6, 7, 8, DateTimeKind::Utc);
    // The kind is compared as well, so a result with the right ticks but rebuilt as another kind
    // does not count as the default.
    auto dateIsDefault = [&] {
        const DateTime read = SDKPlayerPrefs::GetDateTime("bad_key", fallback);
        return read.ticks == fallback.ticks && read.kind == fallback.kind;
    };
    struct Case {
        const char* stored;
        std::function<bool()> readGivesDefault;
    };
    // One bad element spoils the whole array: "3|x|12|" gives an empty list, not {3, 12}.
    // 2147483648 is one past the largest int. In "True||" the empty element is closed by a
    // separator, so it is parsed and refused, unlike an unclosed tail.
    const Case cases[] = {
        {"yesterday", dateIsDefault},
        {"12a", dateIsDefault},
        {"99999999999999999999", dateIsDefault},  // beyond 64 bits
        {"4611686018427387903", dateIsDefault},   // ticks past year 9999
        {"3|x|12|", [] { return SDKPlayerPrefs::GetIntArray("bad_key").empty(); }},
        {"1|2147483648|", [] { return SDKPlayerPrefs::GetIntArray("bad_key").empty(); }},
        {"True|maybe|", [] { return SDKPlayerPrefs::GetBoolArray("bad_key").empty(); }},
        {"True||", [] { return SDKPlayerPrefs::GetBoolArray("bad_key").empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetString("bad_key", c.stored);
        // A new capture for each case, opened after the write, counts only the messages of that
        // one read.
        LogCapture log;
        EXPECT_TRUE(c.readGivesDefault());
        // The total and the count by key must both be one: together they rule out a second error
        // that does not name the key.
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << Dump(log);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"bad_key\""), 1u) << Dump(log);
        EXPECT_EQ(PlayerPrefs::GetString("bad_key", "gone"), c.stored);
    }
}

}  // namespace
