// Rich-text markup: colour, bold, italic and size tags, and what stays literal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;

namespace {

// An uneven colour that no tag in these tests produces, so a run that fell back to the base colour
// cannot be mistaken for a tagged one.
const Color kBase{0.2f, 0.4f, 0.6f, 1.0f};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
// This is #00FF00, which the markup calls lime; the name green stands for the darker 0x008000.
const Color kGreen{0, 1, 0, 1};

// The defaults match the base colour and size 30 passed to the parser below, so a bare R(text)
// means a run no tag has changed. Change the two together.
TextRun R(std::string text, Color color = kBase, bool bold = false, bool italic = false, int size = 30) {
    return TextRun{std::move(text), color, bold, italic, size};
}

// The runs must match in text, colour, style, size and order, and no run may be empty: empty
// markup gives an empty list.
struct Case {
    const char* markup;
    std::vector<TextRun> runs;
};

// Colours nest, so a closing tag returns to the enclosing colour and not to the base. A malformed
// or unknown tag stays as text along with its closer. Bold and italic close independently, so
// crossed closers are accepted, and a tag pair with nothing inside yields no run. Eight hex digits
// carry alpha last: 80 is 128 / 255.
TEST(RichText, ParsesRunsAndKeepsWhatIsNotAWellFormedTagAsText) {
    const Case cases[] = {
        {"plain", {R("plain")}},
        {"", {}},
        {"<color=yellow>5</color> gold", {R("5", kYellow), R(" gold")}},
        {"a<color=red>b<color=#00FF00>c</color>d</color>e",
         {R("a"), R("b", kRed), R("c", kGreen), R("d", kRed), R("e")}},
        {"<color=#FF000080>x</color>", {R("x", Color{1, 0, 0, 128 / 255.0f})}},
        {"<COLOR=Yellow>x</Color>", {R("x", kYellow)}},
        {"<color=\"red\">x</color>", {R("x", kRed)}},
        {"<color=blue>open to the end", {R("open to the end", Color{0, 0, 1, 1})}},
        {"<color=notacolour>x</color>", {R("<color=notacolour>x</color>")}},
        {"<color=#FFF>x", {R("<color=#FFF>x")}},
        {"<color=#GG0000>x", {R("<color=#GG0000>x")}},
        {"<color>x", {R("<color>x")}},
        {"a</color>b", {R("a</color>b")}},
        {"<foo>x</foo>", {R("<foo>x</foo>")}},
        {"a < b > c", {R("a < b > c")}},
        {"1 <<color=red>2</color>", {R("1 <"), R("2", kRed)}},
        {"no close <color=red", {R("no close <color=red")}},
        {"<b>bold</b> <i>it</i>", {R("bold", kBase, true), R(" "), R("it", kBase, false, true)}},
        {"<size=40>big</size>", {R("big", kBase, false, false, 40)}},
        {"<size=abc>x</size>", {R("<size=abc>x</size>")}},
        {"<b><i>both</b> it</i>", {R("both", kBase, true, true), R(" it", kBase, false, true)}},
        {"<color=red></color>x", {R("x")}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.markup, kBase, 30), c.runs) << c.markup;
}

TEST(RichText, NamedColoursAndAlpha) {
    struct Named {
        const char* name;
        unsigned rgb;
    };
    const Named named[] = {{"red", 0xff0000},   {"yellow", 0xffff00}, {"green", 0x008000},  {"blue", 0x0000ff},
                           {"white", 0xffffff}, {"black", 0x000000},  {"grey", 0x808080},   {"gray", 0x808080},
                           {"orange", 0xffa500}, {"purple", 0x800080}, {"cyan", 0x00ffff},  {"magenta", 0xff00ff},
                           {"lime", 0x00ff00}};
    for (const Named& n : named) {
        Color c;
        ASSERT_TRUE(ParseRichTextColor(n.name, c)) << n.name;
        // Unpacks red, green and blue from high byte to low: orange, 0xffa500, gives 1, 165 / 255
        // and 0. Names are opaque.
        const Color expected{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                             (n.rgb & 0xff) / 255.0f, 1};
        EXPECT_EQ(c, expected) << n.name;
    }
    Color c;
    // A known name at the start is not enough; the whole word has to match, and an empty name is
    // refused.
    EXPECT_FALSE(ParseRichTextColor("reddish", c));
    EXPECT_FALSE(ParseRichTextColor("", c));

    // Fading the text fades tagged runs too.
    auto runs = ParseRichText("a<color=red>b", Color{1, 1, 1, 0.5f});
    // Stops the test before runs[1] is read if the split went wrong. The red tag's alpha of 1 is
    // multiplied by the base alpha of 0.5.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 0.5f}));
}

// Text is a component and needs an object in a world, whereas the parser tests above are plain
// functions on strings.
class TextComponent : public uitest::UiWorld {};

TEST_F(TextComponent, PlainTextDropsTagsOnlyWhenRichTextIsOn) {
    Text* text = CreateGameObject("t")->AddComponent<Text>();
    text->SetText("解锁在\n<color=yellow>章 5</color>");
    EXPECT_EQ(text->plainText(), "解锁在\n章 5");
    // The tag splits the text, the line break does not: the first run keeps its newline and the
    // second starts at the tag.
    ASSERT_EQ(text->runs().size(), 2u);
    EXPECT_EQ(text->runs()[1].text, "章 5");
    // With no size tag a run takes the component's font size.
    EXPECT_EQ(text->runs()[1].size, text->fontSize);

    // The text is not set again after the switch, so the runs and the plain text read earlier must
    // not be reused. With markup off everything is one run in the component's colour.
    text->richText = false;
    EXPECT_EQ(text->plainText(), "解锁在\n<color=yellow>章 5</color>");
    ASSERT_EQ(text->runs().size(), 1u);
    EXPECT_EQ(text->runs()[0].color, text->color);
    // Stripping removes only tags the parser accepts, so the unknown foo tag survives.
    EXPECT_EQ(StripRichText("<b>x</b><foo>"), "x<foo>");
}

}  // namespace
