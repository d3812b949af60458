// Masked numbers: exact unmasking, masks that hide the value, text forms, and
// the JSON converter.
#include "game/persistence/encrypted_types.h"

#include <gtest/gtest.h>

#include <any>
#include <cstring>
#include <limits>
#include <string>

#include "engine/log/log.h"
#include "game/persistence/encrypted_type_json_converter.h"
#include "game/persistence/json_wrapper.h"

namespace {

using nlohmann::json;

// Checks that the masked number types give back exactly what went in while their raw field holds
// something else, and that their text and JSON forms show the plain number. The bit helpers copy
// between floating-point values and integers with memcpy, so the first two tests can compare
// patterns that the == operator cannot tell apart or never finds equal. The JSON tests send masked
// fields through ReadJson and to_json, then call the converter directly with tokens it must round
// or refuse.
std::uint32_t BitsOf(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
std::uint64_t BitsOf(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
float FloatFrom(std::uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}
double DoubleFrom(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

// Signed zeros, subnormals, infinities and NaNs with payloads (quiet and signalling).
constexpr std::uint32_t kFloatBits[] = {0x00000000u, 0x80000000u, 0x3fc00000u, 0xbf800000u, 0x00000001u,
                                        0x807fffffu, 0x7f7fffffu, 0x7f800000u, 0xff800000u, 0x7fc00000u,
                                        0xffc12345u, 0x7fa00001u, 0x3e4ccccdu};
constexpr std::uint64_t kDoubleBits[] = {0x0000000000000000ull, 0x8000000000000000ull, 0x3ff8000000000000ull,
                                         0x0000000000000001ull, 0x7fefffffffffffffull, 0x7ff0000000000000ull,
                                         0xfff0000000000000ull, 0x7ff8000000000000ull, 0xfff8000000abcdefull,
                                         0x7ff4000000000001ull, 0x3fb999999999999aull};

TEST(PersistenceMaskedNumbers, FloatBitPatternsSurviveExactly) {
    for (std::uint32_t bits : kFloatBits) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        const EncryptedFloat masked(FloatFrom(bits));
        // Bits are compared because a NaN is unequal even to itself and -0.0 equals 0.0: comparing
        // floats would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(BitsOf(static_cast<float>(masked)), bits);
        // any_cast throws unless the any holds exactly a float, so this also pins the type that
        // Decrypt puts in it.
        EXPECT_EQ(BitsOf(std::any_cast<float>(masked.Decrypt())), bits);
        EXPECT_EQ(BitsOf(EncryptedFloat::Decrypt(masked.encryptedValue)), bits);
        EXPECT_NE(static_cast<std::uint32_t>(masked.encryptedValue), bits);
    }
}

TEST(PersistenceMaskedNumbers, DoubleBitPatternsSurviveExactly) {
    for (std::uint64_t bits : kDoubleBits) {
        SCOPED_TRACE(testing::Message() << std::hex << bits);
        const EncryptedDouble masked(DoubleFrom(bits));
        EXPECT_EQ(BitsOf(static_cast<double>(masked)), bits);
        EXPECT_EQ(BitsOf(std::any_cast<double>(masked.Decrypt())), bits);
        EXPECT_NE(static_cast<std::uint64_t>(masked.encryptedValue), bits);
    }
}

TEST(PersistenceMaskedNumbers, IntegersRoundTripAndTheFieldNeverHoldsThePlainValue) {
    // The limits show up a mask that overflows or loses the sign bit, and KEY itself is the input
    // most likely to cancel against the mask.
    for (std::int32_t v : {0, 1, -1, 42, std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max(), EncryptedInt::KEY}) {
        const EncryptedInt masked(v);
        EXPECT_EQ(static_cast<std::int32_t>(masked), v);
        EXPECT_EQ(std::any_cast<std::int32_t>(masked.Decrypt()), v);
        EXPECT_NE(masked.encryptedValue, v);
    }
    // A braced list in a range for needs one element type, hence the explicit int64_t on the
    // literals.
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{123456789012},
                           std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        const EncryptedLong masked(v);
        EXPECT_EQ(static_cast<std::int64_t>(masked), v);
        EXPECT_EQ(std::any_cast<std::int64_t>(masked.Decrypt()), v);
        EXPECT_EQ(EncryptedLong::Decrypt(masked.encryptedValue), v);
        EXPECT_NE(masked.encryptedValue, v);
    }
}

TEST(PersistenceMaskedNumbers, MasksAreDistinct) {
    // Everything is widened to 64 bits so that keys of different widths can be compared.
    const std::int64_t keys[] = {EncryptedInt::KEY, EncryptedLong::KEY, EncryptedFloat::KEY, EncryptedDouble::KEY};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NE(keys[i], 0);
        for (std::size_t j = i + 1; j < 4; ++j) EXPECT_NE(keys[i], keys[j]);
    }
}

TEST(PersistenceMaskedNumbers, ToStringShowsThePlainValue) {
    EXPECT_EQ(EncryptedInt(-42).ToString(), "-42");
    EXPECT_EQ(EncryptedLong(123456789012).ToString(), "123456789012");
    EXPECT_EQ(EncryptedFloat(1.5f).ToString(), "1.5");
    // 0.1f widened to double would print as 0.10000000149011612, so the text has to be formed at
    // float precision.
    EXPECT_EQ(EncryptedFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(EncryptedFloat(-0.0f).ToString(), "-0");
    EXPECT_EQ(EncryptedFloat(std::numeric_limits<float>::quiet_NaN()).ToString(), "NaN");
    EXPECT_EQ(EncryptedDouble(0.1).ToString(), "0.1");
    EXPECT_EQ(EncryptedDouble(1e21).ToString(), "1E+21");
    EXPECT_EQ(EncryptedDouble(-std::numeric_limits<double>::infinity()).ToString(), "-Infinity");
}

struct Stats {
    EncryptedInt damage;
    EncryptedLong hp;
    EncryptedFloat speed;
    EncryptedDouble rate;
};
void to_json(json& j, const Stats& s) {
    j = {{"damage", s.damage}, {"hp", s.hp}, {"speed", s.speed}, {"rate", s.rate}};
}
// The chain stops at the first field that fails, so the fields after it are not read.
bool ReadJson(const json& j, Stats& s, std::string& error) {
    using Talvane::ReadField;
    return ReadField(j, "damage", s.damage, error) && ReadField(j, "hp", s.hp, error) &&
           ReadField(j, "speed", s.speed, error) && ReadField(j, "rate", s.rate, error);
}

TEST(PersistenceMaskedJson, NumbersReadMaskedAndWriteBackPlain) {
    // The keys stand in alphabetical order because nlohmann::json sorts them when writing. That
    // puts rate before speed, and lets the same text be compared after the round trip.
    const std::string text = R"({"damage":42,"hp":123456789012,"rate":0.25,"speed":1.5})";
    std::string error;
    const std::optional<Stats> stats = Talvane::JsonWrapper::FromJson<Stats>(text, &error);
    ASSERT_TRUE(stats.has_value()) << error;
    EXPECT_EQ(static_cast<int>(stats->damage), 42);
    EXPECT_NE(stats->damage.encryptedValue, 42);
    EXPECT_EQ(static_cast<std::int64_t>(stats->hp), 123456789012);
    EXPECT_EQ(static_cast<float>(stats->speed), 1.5f);
    EXPECT_EQ(static_cast<double>(stats->rate), 0.25);
    EXPECT_EQ(Talvane::JsonWrapper::ToJson(*stats), text);
    EXPECT_EQ(Talvane::JsonWrapper::ToJson(EncryptedFloat(0.1f)), "0.1");
}

TEST(PersistenceMaskedJson, IntegerTargetsRoundFractionsHalfToEvenAndRefuseWhatDoesNotFit) {
    struct Case {
        json token;
        std::optional<std::int32_t> expected;
    };
    // A tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. 3000000000 is
    // above the int32 limit of 2147483647, and a string is refused even when it spells a number.
    const Case cases[] = {
        {json(2.5), 2},         {json(3.5), 4},   {json(-2.5), -2},    {json(7), 7},
        {json(3000000000), {}}, {json("42"), {}}, {json(nullptr), {}}, {json::array({1}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.dump());
        std::string error;
        const std::optional<EncryptedInt> read = EncryptedTypeJsonConverter::Read<EncryptedInt>(c.token, error);
        // This is ASSERT rather than EXPECT because the branch below dereferences c.expected when
        // read holds a value.
        ASSERT_EQ(read.has_value(), c.expected.has_value()) << error;
        if (read) {
            EXPECT_EQ(static_cast<int>(*read), *c.expected);
        } else {
            // The message must quote the token as dump writes it, so the string case appears with
            // its quotation marks.
            EXPECT_NE(error.find(c.token.dump()), std::string::npos) << error;
        }
    }
    std::string error;
    // 1e39 fits a double but is beyond the float limit of about 3.4e38, so it is refused rather
    // than turned into infinity.
    EXPECT_FALSE(EncryptedTypeJsonConverter::Read<EncryptedFloat>(json(1e39), error).has_value());
    EXPECT_FALSE(EncryptedTypeJsonConverter::Read<std::string>(json(1), error).has_value());
    EXPECT_TRUE(EncryptedTypeJsonConverter::CanConvert<EncryptedDouble>());
    EXPECT_FALSE(EncryptedTypeJsonConverter::CanConvert<double>());
}

}  // namespace
