// The JSON forms of the engine's value types, and how the reader treats
// tokens that do not fit.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "game/persistence/json_engine_type_converter.h"
#include "game/persistence/json_wrapper.h"

namespace {

using Talvane::Color32;
using Talvane::Json;
using Talvane::JsonEngineTypeConverter;
using Talvane::JsonWrapper;
using Talvane::Vector2Int;
using Talvane::Vector3Int;

// Writes the value to text and reads it back. A failed read is recorded here and a default T
// returned, so the caller's own comparison still runs; T therefore has to be
// default-constructible.
template <class T>
T RoundTrip(const T& value) {
    std::string error;
    const std::optional<T> back = JsonWrapper::FromJson<T>(JsonWrapper::ToJson(value), &error);
    EXPECT_TRUE(back.has_value()) << error;
    return back.value_or(T{});
}

// Integer vectors write their members as strings, while float types and Color32 write numbers.
// Keys come out sorted, which is why w stands before x and a before r.
TEST(PersistenceJsonEngineTypes, WriteTheEngineUtilityForms) {
    EXPECT_EQ(JsonWrapper::ToJson(Vector2Int(3, 4)), R"({"x":"3","y":"4"})");
    EXPECT_EQ(JsonWrapper::ToJson(Vector3Int(-1, 0, 2147483647)), R"({"x":"-1","y":"0","z":"2147483647"})");
    EXPECT_EQ(JsonWrapper::ToJson(engine::Vector2(0.1f, 2.0f)), R"({"x":0.1,"y":2.0})");
    EXPECT_EQ(JsonWrapper::ToJson(engine::Vector4(1, 2, 3, 4)), R"({"w":4.0,"x":1.0,"y":2.0,"z":3.0})");
    EXPECT_EQ(JsonWrapper::ToJson(engine::Color{0.5f, 0.25f, 1.0f, 0.3f}), R"({"a":0.3,"b":1.0,"g":0.25,"r":0.5})");
    EXPECT_EQ(JsonWrapper::ToJson(Color32{255, 0, 16, 128}), R"({"a":128,"b":16,"g":0,"r":255})");
    EXPECT_EQ(JsonWrapper::ToJson(engine::math::Identity()), R"({"w":1.0,"x":0.0,"y":0.0,"z":0.0})");

    // eRC is row R, column C: a translation sits in the last column.
    const Json m = JsonEngineTypeConverter::Write(glm::translate(engine::Matrix4x4(1.0f), engine::Vector3(5, 6, 7)));
    EXPECT_EQ(m.size(), 16u);
    EXPECT_EQ(m["e03"], 5.0);
    EXPECT_EQ(m["e13"], 6.0);
    EXPECT_EQ(m["e23"], 7.0);
    // Separates the right layout from its transpose. glm stores columns first, so a writer that
    // swapped the indices would put the 5 of the translation here instead of in e03.
    EXPECT_EQ(m["e30"], 0.0);
    EXPECT_EQ(m["e33"], 1.0);
}

// The comparisons are exact, floats included, so the text has to carry enough digits to give back
// the same value.
TEST(PersistenceJsonEngineTypes, EveryTypeRoundTrips) {
    EXPECT_EQ(RoundTrip(Vector2Int(3, -4)), Vector2Int(3, -4));
    // The smallest int is written as a subtraction because 2147483648 is no int literal, so
    // negating it would give a wider type.
    EXPECT_EQ(RoundTrip(Vector3Int(-2147483647 - 1, 0, 9)), Vector3Int(-2147483647 - 1, 0, 9));
    EXPECT_EQ(RoundTrip(engine::Vector2(0.1f, -3e-7f)), engine::Vector2(0.1f, -3e-7f));
    EXPECT_EQ(RoundTrip(engine::Vector3(1e30f, 2, 3)), engine::Vector3(1e30f, 2, 3));
    EXPECT_EQ(RoundTrip(engine::Vector4(1, 2, 3, 4)), engine::Vector4(1, 2, 3, 4));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(RoundTrip(engine::Color{0.1f, 0.2f, 0.3f, 0.4f}), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(RoundTrip(Color32{1, 2, 3, 255}), (Color32{1, 2, 3, 255}));
    const engine::Quaternion q = engine::math::Euler({10, 20, 30});
    EXPECT_EQ(RoundTrip(q), q);
    // Rotation and translation together make a matrix that differs from its transpose, so swapped
    // indices can't go unnoticed.
    const engine::Matrix4x4 m = glm::rotate(glm::translate(engine::Matrix4x4(1.0f), {1, 2, 3}), 0.5f, {0, 1, 0});
    EXPECT_EQ(RoundTrip(m), m);
}

TEST(PersistenceJsonEngineTypes, IntegerVectorsReadFromIntegersOrDecimalStrings) {
    struct Case {
        const char* text;
        Vector2Int expected;
    };
    // A number with a zero fraction passes as an integer, and spaces around the digits of a string
    // are ignored.
    const Case cases[] = {
        {R"({"x":3,"y":4})", {3, 4}},
        {R"({"x":"3","y":"-4"})", {3, -4}},
        {R"({"x":3.0,"y":" 7 "})", {3, 7}},
    };
    for (const Case& c : cases) {
        std::string error;
        // An empty optional is unequal to any plain value, so a failed read shows up here without
        // a check of its own.
        EXPECT_EQ(JsonWrapper::FromJson<Vector2Int>(c.text, &error), c.expected) << c.text << ": " << error;
    }
    // A fraction is refused, not rounded as it is for the masked integers. So are a boolean, a
    // missing member and a number beyond 32 bits.
    for (const char* bad : {R"({"x":"3.5","y":4})", R"({"x":3.5,"y":4})", R"({"x":true,"y":4})", R"({"x":3})",
                            R"({"x":"3","y":"99999999999"})"}) {
        std::string error;
        EXPECT_FALSE(JsonWrapper::FromJson<Vector2Int>(bad, &error).has_value()) << bad;
        EXPECT_NE(error.find("Vector2Int"), std::string::npos) << error;
    }
}

TEST(PersistenceJsonEngineTypes, NullGivesNoneAndOtherTokensAreNamed) {
    std::string error;
    EXPECT_FALSE(JsonEngineTypeConverter::Read<engine::Vector3>(Json(nullptr), error).has_value());
    // Null gives none without an error, so a caller can tell an absent value from a malformed one.
    EXPECT_EQ(error, "");

    struct Case {
        Json token;
        const char* named;
    };
    const Case cases[] = {
        {Json::array({1, 2}), "array [1,2]"},
        {Json(5), "number 5"},
        {Json("x"), "string \"x\""},
        {Json(true), "boolean true"},
    };
    for (const Case& c : cases) {
        // Without this, the message of the previous case could satisfy the searches below.
        error.clear();
        EXPECT_FALSE(JsonEngineTypeConverter::Read<Vector2Int>(c.token, error).has_value());
        // The message gives the kind of token and then its text, as in "number 5".
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find("Vector2Int"), std::string::npos) << error;
    }
}

// Unlike the integer vectors, these forms may leave members out. {"y":2} reads as (0, 2, 0), and
// an empty object gives a colour whose alpha is zero too.
TEST(PersistenceJsonEngineTypes, FloatFormsTreatMissingMembersAsZeroAndRejectWrongKinds) {
    EXPECT_EQ(JsonWrapper::FromJson<engine::Vector3>(R"({"y":2})"), engine::Vector3(0, 2, 0));
    EXPECT_EQ(JsonWrapper::FromJson<engine::Color>("{}"), (engine::Color{0, 0, 0, 0}));
    std::string error;
    // Float members take numbers only; the digit string that an integer vector would accept is
    // refused, and the error names the member.
    EXPECT_FALSE(JsonWrapper::FromJson<engine::Vector2>(R"({"x":"1","y":2})", &error).has_value());
    EXPECT_NE(error.find("\"x\""), std::string::npos) << error;
    // One above 255, the most a colour byte can hold; it must not wrap to 0.
    EXPECT_FALSE(JsonWrapper::FromJson<Color32>(R"({"r":256})", &error).has_value());
    EXPECT_FALSE(JsonWrapper::FromJson<engine::Vector2>("{\"x\":1,", &error).has_value());
    // The same string held the message of an earlier failure, so equality also shows that a new
    // error replaces the old text instead of being added to it.
    EXPECT_EQ(error, "not JSON text");
}

TEST(PersistenceJsonEngineTypes, CanConvertExactlyTheSupportedTypes) {
    EXPECT_TRUE(JsonEngineTypeConverter::CanConvert<engine::Quaternion>());
    EXPECT_TRUE(JsonEngineTypeConverter::CanConvert<Vector3Int>());
    EXPECT_TRUE(JsonEngineTypeConverter::CanConvert<engine::Matrix4x4>());
    // An integer vector of four is not among the supported types, although those of two and three
    // are; the query answers false instead of failing to compile.
    EXPECT_FALSE(JsonEngineTypeConverter::CanConvert<glm::ivec4>());
    EXPECT_FALSE(JsonEngineTypeConverter::CanConvert<float>());
}

}  // namespace
