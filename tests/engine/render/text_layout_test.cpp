// Line breaking and alignment with a fake font: Latin letters 10 px wide, CJK 20 px,
// ascent 8, lines 12 apart (at size 10; everything scales with the size).
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

// Every width is a round multiple of the size, so the expected positions in the tests can be
// worked out by hand. At size 10 a bold Latin letter is 12 px and a bold CJK one 24 px. Changing a
// factor here changes nearly every expected number below.
class FakeMetrics final : public TextMetrics {
public:
    float Advance(char32_t cp, int px, bool bold) override {
        return (IsCjk(cp) ? 2.0f : 1.0f) * static_cast<float>(px) * (bold ? 1.2f : 1.0f);
    }
    float Ascent(int px) override { return 0.8f * static_cast<float>(px); }
    float LineSkip(int px) override { return 1.2f * static_cast<float>(px); }
};

// The glyphs keep the order LayOutText gave them, and the tests index into them directly. A space
// produces no glyph, so an index counts only visible characters.
struct Laid {
    std::vector<LaidGlyph> glyphs;
    // The text of each line, by baseline.
    std::vector<std::u32string> lines;
};

// Lays the text out as a single white, non-bold run, then rebuilds the lines by starting a new one
// whenever the baseline changes. This relies on the glyphs arriving line by line.
Laid Lay(const std::string& text, TextBox box, int px = 10) {
    FakeMetrics m;
    TextLayoutScratch scratch;
    Laid out;
    LayOutText({{text, Color::White(), px, false}}, box, m, out.glyphs, scratch);
    // Lower than any real baseline, so the first glyph opens the first line and back() is never
    // called on an empty vector.
    float last = -1e9f;
    for (const LaidGlyph& g : out.glyphs) {
        if (g.baseline != last) out.lines.emplace_back();
        last = g.baseline;
        out.lines.back().push_back(g.codepoint);
    }
    return out;
}

TEST(TextLayoutTest, LinesBreakAtSpacesInsideLongWordsAndBetweenChineseCharacters) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::u32string> lines;
    };
    // A line may fill the width exactly: at 60 px three 20 px characters stay together, as in
    // "好世界". In "go 你好世界" the first line takes 20 + 10 + 20 = 50 px, and the next character would
    // reach 70. At 40 px "你好" would fit by itself, but the comma would then open the next line, so
    // "好" moves down with it.
    const Case cases[] = {
        {"hello world", 200, {U"helloworld"}},
        {"hello world", 80, {U"hello", U"world"}},
        {"hello world", 100, {U"hello", U"world"}},  // the space would fit, the "w" does not
        {"abcdefghij", 40, {U"abcd", U"efgh", U"ij"}},
        {"你好世界再见", 60, {U"你好世", U"界再见"}},
        {"你好，世界", 40, {U"你", U"好，", U"世界"}},  // a comma never starts a line
        {"go 你好世界", 60, {U"go你", U"好世界"}},
        {"a\nb\n\nc", 200, {U"a", U"b", U"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Lay(c.text, {c.width, 100, TextAnchor::UpperLeft, true}).lines, c.lines);
    }
}

TEST(TextLayoutTest, WithoutWrappingOnlyLineBreaksSplit) {
    const Laid laid = Lay("hello world\nagain", {30, 100, TextAnchor::UpperLeft, false});
    EXPECT_EQ(laid.lines, (std::vector<std::u32string>{U"helloworld", U"again"}));
    // Glyph 9 is the "d" of "world". Five letters, the space and four more letters come before it,
    // each 10 px wide, so the space advances the pen although it has no glyph.
    EXPECT_FLOAT_EQ(laid.glyphs[9].x, 100.0f);  // runs past the box
}

TEST(TextLayoutTest, AnEmptyLineStillTakesItsHeight) {
    const Laid laid = Lay("a\n\nb", {100, 100, TextAnchor::UpperLeft, true});
    ASSERT_EQ(laid.glyphs.size(), 2u);
    // Two line skips of 12: one from "a" to the empty line, one from there to "b".
    EXPECT_FLOAT_EQ(laid.glyphs[1].baseline - laid.glyphs[0].baseline, 24.0f);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    // Two lines, "ab " (trailing space not counted) and "c", in a 100 x 60 box: 24 tall.
    struct Case {
        TextAnchor anchor;
        float firstX, secondX, firstBaseline;
    };
    // The lines are 20 and 10 px wide, so centring starts them at (100 - 20) / 2 = 40 and (100 -
    // 10) / 2 = 45. Baselines grow downwards: the 24 px block starts at 0, 18 or 36, and the
    // ascent of 8 gives 8, 26 or 44.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 8},       {TextAnchor::UpperCenter, 40, 45, 8},
        {TextAnchor::UpperRight, 80, 90, 8},    {TextAnchor::MiddleLeft, 0, 0, 26},
        {TextAnchor::MiddleCenter, 40, 45, 26}, {TextAnchor::LowerRight, 80, 90, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const Laid laid = Lay("ab \nc", {100, 60, c.anchor, true});
        ASSERT_EQ(laid.glyphs.size(), 3u);
        EXPECT_FLOAT_EQ(laid.glyphs[0].x, c.firstX);
        EXPECT_FLOAT_EQ(laid.glyphs[2].x, c.secondX);
        EXPECT_FLOAT_EQ(laid.glyphs[0].baseline, c.firstBaseline);
        EXPECT_FLOAT_EQ(laid.glyphs[2].baseline, c.firstBaseline + 12);
    }
}

TEST(TextLayoutTest, RunsKeepTheirStyleAndTheBiggestSetsTheLineHeight) {
    FakeMetrics m;
    TextLayoutScratch scratch;
    std::vector<LaidGlyph> out;
    const Color red{1, 0, 0, 1};
    // The second run differs from the first in colour, size and weight, so a style leaking from
    // one run to the next shows up in the checks on out[2].
    LayOutText({{"ab", Color::White(), 10, false}, {"C", red, 20, true}}, {200, 100, TextAnchor::UpperLeft, true},
               m, out, scratch);
    ASSERT_EQ(out.size(), 3u);
    // "ab" takes two advances of 10 px, and the second run goes on from there on the same line.
    EXPECT_FLOAT_EQ(out[2].x, 20.0f);
    EXPECT_EQ(out[2].color, red);
    EXPECT_TRUE(out[2].bold);
    EXPECT_EQ(out[2].pixelSize, 20);
    EXPECT_FLOAT_EQ(out[0].baseline, 16.0f);  // the ascent of the 20 px run
}

struct Utf8Case {
    const char* name;  // reads as a sentence in the test's name
    // Built from a plain literal, which ends at the first NUL, so a case with a zero byte inside
    // would need an explicit length.
    std::string bytes;
    std::u32string decoded;
};

// GoogleTest finds this through the parameter's namespace and prints the name in failure messages
// instead of the raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, ReadsWellFormedTextAndReplacesEachIllFormedPart) {
    // The "x" must survive in front of the decoded text.
    std::u32string out = U"x";  // appended to, never cleared
    DecodeUtf8(GetParam().bytes, out);
    EXPECT_EQ(out, U"x" + GetParam().decoded);
}

// U+FFFD, the Unicode replacement character, which stands for each ill-formed part.
constexpr char32_t R = 0xFFFD;

// One replacement covers the longest start of a sequence that could still have become valid: E4 BD
// at the end gives one. In E0 80 AF the 80 can't follow E0, so each of the three bytes gets its
// own. Some literals are split, as in "a\x80" "b\xBF", because a hex escape swallows following hex
// digits and "\x80b" would be read as one escape.
const Utf8Case kUtf8Cases[] = {
    {"AsciiPassesThrough", "az\n", U"az\n"},
    {"EachLengthDecodes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80", {0xE9, 0x4F60, 0x1F600}},
    {"TheFirstAndLastOfEachLengthDecode",
     "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
    {"TheNeighboursOfTheSurrogatesDecode", "\xED\x9F\xBF\xEE\x80\x80", {0xD7FF, 0xE000}},
    {"AnOverlongNulIsRefused", "\xC0\x80", {R, R}},
    {"AnOverlongTwoByteFormIsRefused", "\xC1\xBF", {R, R}},
    {"AnOverlongThreeByteFormIsRefused", "\xE0\x80\xAF", {R, R, R}},
    {"AnOverlongFourByteFormIsRefused", "\xF0\x8F\xBF\xBF", {R, R, R, R}},
    {"AHighSurrogateIsRefused", "\xED\xA0\x80", {R, R, R}},
    {"ALowSurrogateIsRefused", "\xED\xBF\xBF", {R, R, R}},
    {"ASurrogatePairIsRefused", "\xED\xA0\xBD\xED\xB8\x80", {R, R, R, R, R, R}},
    {"OnePastTheLastCodePointIsRefused", "\xF4\x90\x80\x80", {R, R, R, R}},
    {"ALeadByteBeyondF4IsRefused", "\xF5\x80\x80\x80", {R, R, R, R}},
    {"BytesThatStartNothingAreRefused", "\xF8\xFE\xFF", {R, R, R}},
    {"AStrayContinuationByteIsRefused", "a\x80" "b\xBF", {U'a', R, U'b', R}},
    {"ASequenceCutByTheEndReadsAsOneReplacement", "b\xE4\xBD", {U'b', R}},
    {"AFourByteSequenceCutByTheEndReadsAsOneReplacement", "\xF0\x9F\x98", {R}},
    {"ASequenceCutByAsciiKeepsTheAscii", "\xE4\xBD" "a", {R, U'a'}},
    {"ASequenceCutByAnotherLeadKeepsTheNextCharacter", "\xE4\xE4\xBD\xA0", {R, 0x4F60}},
    {"BrokenBytesAmongGoodTextLeaveTheGoodText", "a\xE4\xBD\xA0\xFF" "b\xE4\xBD", {U'a', 0x4F60, R, U'b', R}},
};

// The case name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decoding, ::testing::ValuesIn(kUtf8Cases),
                         [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
