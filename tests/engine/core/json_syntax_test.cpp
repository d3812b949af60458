// What ParseJson refuses before nlohmann sees it, and what the preview of a value keeps.
#include "engine/core/json_syntax.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace engine {
namespace {

using Json = nlohmann::json;

// Puts the given number of opening brackets before the inner text and as many closing ones after
// it, so Nested(2) gives [[1]]. The count must not be negative, because the cast would turn it
// into a huge length.
std::string Nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

struct DepthCase {
    const char* name;
    std::string text;
    bool refused;
    std::string description;  // Describe() of the refusal, or empty
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name
// when a test fails, instead of the bytes of the struct.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

// A refusal points at the bracket that opens level 65, so 100000 levels report the same column as
// 65 do. In ObjectsCountLikeArrays the object uses five characters and one level, so the 64th
// array bracket is too deep, at column 5 + 64 = 69. In the last row twelve characters leave two
// levels open, and the 63rd bracket after them lands on column 75.
const DepthCase kDepthCases[] = {
    {"SixtyFourLevelsParse", Nested(kMaxJsonDepth), false, ""},
    {"SixtyFiveLevelsAreRefused", Nested(kMaxJsonDepth + 1), true, "nested deeper than 64 levels (line 1, column 65)"},
    {"AHundredThousandLevelsAreRefused", Nested(100000), true, "nested deeper than 64 levels (line 1, column 65)"},
    {"ObjectsCountLikeArrays", "{\"a\":" + Nested(kMaxJsonDepth) + "}", true,
     "nested deeper than 64 levels (line 1, column 69)"},
    {"BracketsInsideStringsDoNotCount", "[\"" + std::string(200, '[') + "\\\"[[[\"]", false, ""},
    {"AnEscapedQuoteDoesNotEndTheString", "{\"k\\\"[[\": " + Nested(3) + "}", false, ""},
    {"ClosingBracketsInsideStringsDoNotCount", "[[\"]]]]]]]\"," + Nested(kMaxJsonDepth - 1) + "]]", true,
     "nested deeper than 64 levels (line 1, column 75)"},
};

class JsonDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(JsonDepth, DeepTextIsRefusedBeforeParsing) {
    const DepthCase& c = GetParam();
    // Starts non-null, so the null check below shows that ParseJson cleared the output.
    Json out = 7;
    const JsonParseError error = ParseJson(c.text, out);
    EXPECT_EQ(!error.ok(), c.refused);
    EXPECT_EQ(error.Describe(c.text), c.description);
    if (c.refused) {
        EXPECT_EQ(error.kind, JsonParseError::Kind::TooDeep);
        EXPECT_TRUE(out.is_null()) << "a refused text leaves nothing behind";
    } else {
        EXPECT_FALSE(out.is_null());
    }
}

// The case name becomes part of the test name, so names must be unique within the table and use
// plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, JsonDepth, ::testing::ValuesIn(kDepthCases),
                         [](const ::testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

struct KeyCase {
    const char* name;
    std::string text;
    std::string path;  // of the repeated member; empty when none repeats
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Array positions in a path count from zero. In the second row the array under y closes before
// base begins, so nothing of it may remain in the path.
const KeyCase kKeyCases[] = {
    {"ATopLevelKeyGivenTwice", R"({"a": 1, "b": 2, "a": 3})", "a"},
    {"AKeyTwiceInsideAnArrayElement", R"({"heroes": [{"x": 1}, {"y": [1, {}], "base": {"HP": 1, "HP": 2}}]})",
     "heroes[1].base.HP"},
    {"TheSameKeyInTwoObjectsIsFine", R"({"a": {"k": 1}, "b": {"k": 2}, "c": [{"k": 1}, {"k": 1}]})", ""},
    {"AnEmptyKeyGivenTwice", R"({"": 1, "": 2})", ""},
};

class DuplicateKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DuplicateKeys, AreRefusedNamingTheMember) {
    const KeyCase& c = GetParam();
    Json out;
    const JsonParseError error = ParseJson(c.text, out, /*refuseDuplicateKeys=*/true);
    // The path cannot tell the cases apart: an empty key repeated at the top level also gives an
    // empty path.
    const bool repeats = std::string(c.name) != "TheSameKeyInTwoObjectsIsFine";
    EXPECT_EQ(error.kind, repeats ? JsonParseError::Kind::DuplicateKey : JsonParseError::Kind::None);
    EXPECT_EQ(error.path, c.path);
    // Without the check the last value wins, as nlohmann does.
    EXPECT_TRUE(ParseJson(c.text, out).ok());
}

INSTANTIATE_TEST_SUITE_P(Cases, DuplicateKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(JsonParse, SyntaxErrorsKeepTheParsersWordsAndPosition) {
    const std::string text = "{\n  \"a\": [1, 2,\n}\n";
    Json out;
    const JsonParseError error = ParseJson(text, out);
    EXPECT_EQ(error.kind, JsonParseError::Kind::Syntax);
    EXPECT_EQ(error.Describe(text), "not valid JSON (line 3, column 1)");
    EXPECT_NE(error.message.find("syntax error"), std::string::npos) << error.message;
}

TEST(JsonPreview, ShowsSmallValuesWholeAndCutsLargeOnes) {
    EXPECT_EQ(JsonPreview(Json::parse(R"({"a":[1,2],"b":"x"})")), R"({"a":[1,2],"b":"x"})");
    EXPECT_EQ(JsonPreview(Json("fast")), "\"fast\"");
    Json big = Json::array();
    for (int i = 0; i < 100000; ++i) big.push_back(i);
    // The limit counts the text before the dots: one bracket, ten digits and nine commas make 20.
    const std::string shown = JsonPreview(big, 20);
    EXPECT_EQ(shown, "[0,1,2,3,4,5,6,7,8,9...");
    EXPECT_EQ(JsonPreview(Json(std::string(1000, 'z')), 10), "\"zzzzzzzzz...");
}

// A value built in code may nest deeper than any parsed one; its preview stays short and shallow.
TEST(JsonPreview, ADeepBuiltValueIsCutWithoutRecursingThroughIt) {
    Json deep = Json::array();
    Json* inner = &deep;
    // Each pass adds one empty array to the innermost one and steps into it. The pointer stays
    // valid because only the new innermost array grows afterwards.
    for (int i = 0; i < 100000; ++i) {
        inner->push_back(Json::array());
        inner = &(*inner)[0];
    }
    EXPECT_EQ(JsonPreview(deep, 8), "[[[[[[[[...");
}

}  // namespace
}  // namespace engine
